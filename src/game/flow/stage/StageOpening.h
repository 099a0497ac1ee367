#pragma once

#include "game/Facets.h"

namespace engine {
class Asset;
}

/// A facet of GameManager: from the plane's entry to the first wave of a stage of waves.
class StageOpening : public ManagerFacet {
public:
    /// To be started under the name BattleRoutine::kStartGame.
    Routine StartGame();
    /// Lets the map race past, and slow down to its own pace.
    void RushMapForEntry();
    /// Readies what the fight would otherwise build on first use, in one of its frames: for a stage of waves and an
    /// endless run, behind the curtain.
    void WarmUp();

    bool mIsGetDailyAdReward = false;

private:
    /// What the stage's opening read ahead, held so that nothing forgets it before the stage ends.
    std::vector<std::shared_ptr<const Asset>> mReadAhead_;
    Routine PlayEntry();
    Routine PlayFirstBattleIntro();
    static Routine PlayHomelandEntry();
    static Routine Teach();
    static Routine CountDownToDuel();
};
