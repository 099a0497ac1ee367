#pragma once

#include <optional>

#include "game/Facets.h"

class StageData;
class WaveController;

/// A facet of GameManager: brings the waves of a stage into the scene.
class WaveCreation : public ManagerFacet {
public:
    /// Ends once the wave of that place in the stage is under way. If it cannot be made the battle waits, since
    /// skipping it could give a false win.
    Routine CreateGameWave(int index);
    /// What counts within one wave goes back to its start.
    static void ResetForNewWave();
    /// The prefab at that place of the wave list; empty if there is none.
    Handle<Node> LoadListedWave(int place) const;
    /// Reads every wave that the current stage or endless run may pick, the rival's in a duel, with the enemies in it,
    /// and has copies of their ships made ahead, so that the frame in which a wave starts only copies the wave and
    /// brings its ships in.
    void ReadStageWaves() const;
    /// Makes a copy of the prefab the current wave, at the origin. Empty if the prefab is no wave.
    Handle<WaveController> PlaceWave(const Node& prefab);
    /// For a wave that is placed: `place` is that in the wave list, and `index` that in the battle.
    void StartWave(WaveController& wave, int place, int index);
    /// Lets the battle go on when the wave is over. For one with no enemies that is at once, and the result is false.
    bool AttachWaveEnd(WaveController& wave);

protected:
    void DoClearSceenBulletsInWaveLogic();

private:
    void CreateWorldBossWave(const StageData& stage);
    Routine CreateRowWave(std::shared_ptr<StageData> stage, int index);
    std::optional<int> ChooseWave(const StageData& stage, int index);
    void StartListedWave(int place, int index);
};
