/*
 * Compares the player's scores with the homeland's ranks to find the rewards earned, the next rank
 * and the current one.
 */
#include "game/modes/homeland/HomelandStanding.h"

#include "data/homeland/HomelandRankData.h"
#include "game/sync/catalogues/HomelandCatalogue.h"

void HomelandStanding::CheckHLRankRewards() {
    for (const auto& [row, rank] : Running<HomelandCatalogue>().mHomelandRankDataDic_) {
        const uint32_t reward = rank->mRewardIndex_;
        // The highest score decides, so a later fall takes no reward away. The search keeps a
        // repeated call from adding an index twice.
        if (rank->mPoint_ <= mHL_HightRankScore_ && std::ranges::count(mHL_RankRewards, reward) == 0) {
            mHL_RankRewards.push_back(reward);
        }
    }
}

bool HomelandStanding::isHaveHLRankRewards() {
    CheckHLRankRewards();
    // Only the lengths are compared, so this relies on the claimed list holding each reached
    // reward at most once.
    return mGotRankArray_.size() < mHL_RankRewards.size();
}

std::shared_ptr<HomelandRankData> HomelandStanding::GetHLRankNextScore() const {
    std::shared_ptr<HomelandRankData> next;
    for (const auto& [row, rank] : Running<HomelandCatalogue>().mHomelandRankDataDic_) {
        next = rank;
        // This needs the rows in rising order of points; if none lies above the score, the last
        // one visited remains.
        if (rank->mPoint_ > mHLRankScore_) break;
    }
    return next;
}

std::shared_ptr<HomelandRankData> HomelandStanding::GetHLRankCurrentScore() const {
    const auto& ladder = Running<HomelandCatalogue>().mHomeLadderDatatList_;
    for (const auto& rank : ladder) {
        // The ladder must run from the highest rank down, since the first match wins.
        if (rank->mPoint_ < mHLRankScore_) return rank;
    }
    return ladder.empty() ? nullptr : ladder.back();
}

void HomelandStanding::ClearHLAttackInfo() {
    mHLAttackInfoDic_.clear();
    mCurSelectAtkPlayerUUID_.clear();
}
