#pragma once

#include <memory>

#include "game/Facets.h"

class BundleContainer;
class StageData;

/// A facet of GameManager: starts or resumes the chosen battle, once its scene is loaded.
class BattleStart : public ManagerFacet {
public:
    /// Both end when the plane is ready and the routine of the mode has been started.
    Routine DoGameFightingStartLogic();
    Routine DoGameFightingResumeLogic();

    /// Everything that counts within one stage goes back to its start, and the game state becomes `ePlaying`.
    void ResetStageFightingVars();
    /// Makes the barrier of a defend stage.
    void InitGameModeObject();

    /// Opens the bundle of the current stage or mode, in place of the one that is open.
    void UpdateBundle();
    void ReleaseBundle();

    /// Null while the battle's assets are the built-in ones.
    std::shared_ptr<BundleContainer> bundleContainer;

private:
    static void ForgetLastStage();
    static void PrepareActivity();
    void StartEndlessRoutine();
    void StartWaveRoutine();
    void StartScrollMapRoutine(const StageData& stage);
    Handle<Node> CreateStagePiece(const std::string& path, bool multiClip) const;
};
