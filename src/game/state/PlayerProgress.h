#pragma once

#include "game/Facets.h"

/// A facet of GameRunningData: how far the player has come.
class PlayerProgress {
public:
    /// Raises the rank as far as the experience goes, with one "RandLevelUp" for each. Saves nothing.
    void AddRankExp(int amount);
    /// The experience that leads from that rank to the next. Ranks beyond the table need what its last one does.
    static int GetRankUpgradeExp(int rank);
    /// The same for the player's rank; throws when that lies beyond the table.
    int GetCurRankUpgradeExp() const;
    int GetTotalExpVal() const;

    /// Keeps the result if it is the best so far, and says whether it is.
    bool UpdateEndlessData(int endlessWave, int time);

    /// The highest stage reached, and the highest wave in it.
    int mAchieveStage_ = 0;
    int mAchieveWave_ = 0;
    /// The best result of endless mode: its wave, and the seconds that it took.
    int mEndlessWave_ = 0;
    int mEndlessTime_ = 0;

    /// The account's level.
    int mRankLevel_ = 0;
    int mRankExp_ = 0;
    int mMaxRankLevel_ = 99;
};
