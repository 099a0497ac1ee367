#pragma once

#include "game/Facets.h"

/// A facet of GameManager: from the plane's entry to the first wave of a stage of waves.
class StageOpening : public ManagerFacet {
public:
    /// To be started under the name BattleRoutine::kStartGame.
    Routine StartGame();
    /// Lets the map race past, and slow down to its own pace.
    void RushMapForEntry();

    bool mIsGetDailyAdReward = false;

private:
    Routine PlayEntry();
    Routine PlayFirstBattleIntro();
    static Routine PlayHomelandEntry();
    static Routine Teach();
    static Routine CountDownToDuel();
};
