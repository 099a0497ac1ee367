#pragma once

#include <utility>

#include "game/Facets.h"

/// A facet of GameManager: the player's entries and weekly best in endless mode, and where the menu goes after a run.
class EndlessRecord {
public:
    enum class BackMainMenuUpgradeOp { eNone, eUpgradePlane, eUpgradeTanlent, eUpgradeEquip };

    /// One number that ranks by the wave first, and then by the shorter time.
    static int ConvertEndlessScore(int wave, int seconds);
    /// Back to the wave and the seconds.
    static std::pair<int, int> ConvertEndlessScore(int score);

    /// Forgets a best of an earlier week.
    int EndlessHightestScore();
    /// Keeps the score only if it beats that.
    void EndlessHightestScore(int score);

    int EndlessRemainingTimes() const { return mEndlessRemainingTimes_; }
    void EndlessRemainingTimes(int times);
    int EndlessDiamondBuyTimes() const { return mEndlessDiamondBuyTimes_; }
    void EndlessDiamondBuyTimes(int times);

    /// Today's free entries, and those for diamonds.
    int mEndlessRemainingTimes_ = 1;
    int mEndlessDiamondBuyTimes_ = 1;
    int mEndlessHighestScore = 0;
    /// Milliseconds since 1970.
    uint64_t mEndlessHighestScoreTime = 0;

    // What the settlement asks the main menu to open.
    bool IsNeedShowMainEndlessUI = false;
    bool IsNeedShowActvityPage = false;
    BackMainMenuUpgradeOp BackMainMenuIndex = BackMainMenuUpgradeOp::eNone;
};
