#pragma once

#include <optional>

#include "game/Facets.h"

/// A facet of GameManager: the course of an endless battle. It has a hundred waves, a boss in every fifth, and a shop
/// and a new map after every tenth.
class EndlessBattle : public ManagerFacet {
public:
    /// Chooses it for the next battle.
    void SetCurrentStageEndless();

    /// To be started under the names BattleRoutine::kStartEndlessGame and kNextEndlessWave.
    Routine StartEndlessGame();
    Routine NextEndlessWave();

    /// Draws one pick for each row of the table.
    void ResetEndlessBattleWaveIndex();
    /// Ends once the wave is under way. One that cannot be made is skipped.
    Routine CreateEndlessGameWave(int index);

    /// Whether the shop comes before the wave of that *counter*.
    static bool IsShowShop(int stageIndex);
    Routine DoShowShopInEndless();

private:
    Routine BeginEndlessWave();
    static Routine WinEndlessRun();
    /// Its place in the wave list.
    static std::optional<int> ChooseEndlessWave(int index);
    static bool PlaceEndlessWave(int place, int index);
};
