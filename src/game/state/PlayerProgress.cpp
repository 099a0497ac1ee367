/*
 * Keeps rank, experience and the best endless result. AddRankExp carries surplus experience from
 * rank to rank, using the table's cost for each.
 */
#include "game/state/PlayerProgress.h"

#include "data/Tables.h"
#include "framework/windows/UI_Manager.h"
#include "tables/Rank.h"

void PlayerProgress::AddRankExp(int amount) {
    // Computed afresh on every call, so the amount must be reduced before the rank or experience
    // changes. With costs 100 and 150, adding 250 at rank 0 reaches rank 2 with 0 left.
    const auto missing = [this] { return GetRankUpgradeExp(mRankLevel_) - mRankExp_; };
    int ranksFilled = 0;
    for (; amount >= missing(); ++ranksFilled) {
        if (mRankLevel_ < mMaxRankLevel_) {
            amount -= missing();
            ++mRankLevel_;
            mRankExp_ = 0;
        } else {
            // The highest rank stops one point short of the next.
            amount = missing() - 1;
        }
    }
    mRankExp_ += amount;
    for (int i = 0; i < ranksFilled; ++i) UI_Manager::Refresh("RandLevelUp");
}

int PlayerProgress::GetRankUpgradeExp(int rank) {
    return Cell(tables::Rank::Experience, std::min(rank, RowCount(tables::Rank::kTable) - 1));
}

int PlayerProgress::GetCurRankUpgradeExp() const {
    return Cell(tables::Rank::Experience, mRankLevel_);
}

int PlayerProgress::GetTotalExpVal() const {
    int total = mRankExp_;
    for (int rank = 0; rank < mRankLevel_; ++rank) total += Cell(tables::Rank::Experience, rank);
    return total;
}

bool PlayerProgress::UpdateEndlessData(int endlessWave, int time) {
    // Against wave 12 in 300 seconds, 12 in 280 wins and 12 in 300 doesn't.
    if (endlessWave < mEndlessWave_ || (endlessWave == mEndlessWave_ && time >= mEndlessTime_)) return false;
    mEndlessWave_ = endlessWave;
    mEndlessTime_ = time;
    return true;
}
