/*
 * Loads the steps of the pass into one flat list and cuts the running season out of it as a block
 * of 32. One of the Init methods has to fill the list first, as an empty one has no season to
 * offer. The cut is kept until the season index changes.
 */
#include "game/state/rewards/SeasonPass.h"

#include "data/Tables.h"
#include "data/rewards/PassAward.h"
#include "protocol/common/BattlePasses.pb.h"
#include "tables/OldSeasonPass.h"
#include "tables/SeasonPass.h"

namespace {

constexpr int kOldPassSteps = 16;

}  // namespace

void SeasonPass::InitPassAwardData() {
    ReadPassAwards(false);
}

void SeasonPass::InitOldPassAwardData() {
    if (!std::exchange(mIsInitOld_, true)) ReadPassAwards(true);
}

void SeasonPass::ReadPassAwards(bool older) {
    mAllPassAwardList_.clear();
    const int rows = RowCount(older ? tables::OldSeasonPass::kTable : tables::SeasonPass::kTable);
    for (int row = 0; row < rows; ++row)
        mAllPassAwardList_.emplace_back(std::make_shared<PassAward>())->Init(row, older);
}

std::shared_ptr<const SeasonPass::AwardList> SeasonPass::GetPassAwardList() {
    if (!mBattlePassConfig) return mCurPassAwardList;
    const int block = mBattlePassConfig->battlepasseindex();
    // mCurPassBlock_ starts at 0, so the list must be tested too, or season 0 would pass for built
    // before it is.
    if (mCurPassAwardList && block == mCurPassBlock_) return mCurPassAwardList;

    mCurPassAwardList = nullptr;
    // The division drops an unfinished season: 70 rows make 70 / 32 = 2, so only the indices 0 and
    // 1 pass.
    if (block < 0 || block >= std::ssize(mAllPassAwardList_) / kStepsPerSeason) {
        Log::Warning("The battle pass has no steps for the season index {}", block);
        return nullptr;
    }
    const int firstStep = block * kStepsPerSeason;
    const auto first = mAllPassAwardList_.begin() + firstStep;
    mCurPassAwardList = std::make_shared<AwardList>(first, first + kStepsPerSeason);
    mCurPassBlock_ = block;
    int kills = 0;
    // Turns the kills of single steps into running totals: 5, 5 and 10 become 5, 10 and 20. The
    // sum goes into a field of its own, so building the list again gives the same totals.
    for (const auto& step : *mCurPassAwardList) {
        kills += step->mKillCount_;
        step->AcKillCount = kills;
    }
    return mCurPassAwardList;
}

SeasonPass::AwardList SeasonPass::GetPassAwardList(int) const {
    const auto first = mAllPassAwardList_.begin();
    // The season index is ignored, and a table with fewer than 16 rows gives a shorter list.
    return {first, first + std::min<int>(kOldPassSteps, mAllPassAwardList_.size())};
}
