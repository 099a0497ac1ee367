#include "game/sync/Rankings.h"

#include "framework/windows/UI_Manager.h"
#include "save/PlayerArchive.h"
#include "save/sections/progress/ProgressSections.h"

void Rankings::AddSelfRankInfo(const ExRankData& entry, int index) {
    ExRankData* stored = mAllSelfRankInfo.TryGet(index);
    if (!stored || stored->mHighestScore_ < entry.mHighestScore_) {
        mAllSelfRankInfo[index] = entry;
    } else if (stored->mHighestScore_ == entry.mHighestScore_ && entry.mTime_ < stored->mTime_) {
        *stored = entry;
    } else {
        stored->mRank_ = entry.mRank_;
    }
    UI_Manager::Refresh("RefreshRank");
}

Rankings::ExRankData Rankings::GetExRankData(int index) const {
    const ExRankData* stored = mExRankDataDic_.TryGet(index);
    return stored ? *stored : ExRankData{};
}

void Rankings::SetRankHighestScore(int index, const ExRankData& entry) {
    ExRankData* stored = mExRankDataDic_.TryGet(index);
    if (!stored) {
        mExRankDataDic_[index] = entry;
    } else if (entry.mHighestScore_ > stored->mHighestScore_) {
        // The time goes with the score: a better score keeps no older time. Its place stays until the board says.
        stored->mHighestScore_ = entry.mHighestScore_;
        stored->mTime_ = entry.mTime_;
    } else if (entry.mTime_ != 0 && entry.mHighestScore_ == stored->mHighestScore_ && entry.mTime_ < stored->mTime_) {
        stored->mTime_ = entry.mTime_;
    }
    ProgressSections::SaveRankData(CurrentArchive(), true);
}
