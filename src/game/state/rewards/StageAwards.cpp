/*
 * Keeps the claim marks on the awards themselves, so InitStageAwardData() must fill the list
 * before marks are set: on an empty list setting them does nothing.
 */
#include "game/state/rewards/StageAwards.h"

#include "data/Tables.h"
#include "data/stages/StageAward.h"
#include "tables/StageAward.h"

void StageAwards::InitStageAwardData() {
    mStageAwardList_ = RecordsOf<StageAward>(tables::StageAward::kTable);
    std::erase_if(mStageAwardList_, [](const auto& award) { return !award->mIsValid_; });
}

int StageAwards::StageAwardDataCount() {
    return RowCount(tables::StageAward::kTable);
}

std::vector<bool> StageAwards::mStageAwardGetBits() const {
    std::vector<bool> bits;
    for (const auto& award : mStageAwardList_) bits.push_back(award->mGotTag_);
    return bits;
}

void StageAwards::SetStageAwardGetBits(const std::vector<bool>& bits) {
    for (size_t i = 0; i < mStageAwardList_.size(); ++i) {
        StageAward& award = *mStageAwardList_[i];
        const auto bit = static_cast<size_t>(award.mRewardIndex_);
        // An award whose index lies outside the bits counts as unclaimed. A negative index becomes
        // a huge size_t and fails the same test.
        award.mGotTag_ = i < bits.size() && bit < bits.size() && bits[bit];
    }
}
