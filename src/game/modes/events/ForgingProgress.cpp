/*
 * Copies the server's state of either kind of forging event into plain fields, after which kills
 * raise the progress locally until the next copy overwrites it. The copies set only the item's
 * number, so RefreshForgingItemPtr has to run after them before mForgingItemPtr_ matches it. Both
 * setters make the shown and the current progress equal, so that only later kills open a gap
 * between the two.
 */
#include "game/modes/events/ForgingProgress.h"

#include "data/equipment/BaseEquipmentData.h"
#include "game/flow/CurrentBattle.h"
#include "game/sync/catalogues/ForgingEnergy.h"
#include "protocol/common/Forging.pb.h"

namespace {

// Must stay above the highest row index, or two pieces could share one number. Table 3, row 5
// gives 3 * 65536 + 5 = 196613.
constexpr int kItemTableFactor = 65536;

}  // namespace

void ForgingProgress::SetForgingData(const ForgingDataNew* record) {
    if (!record) return;
    mForgingVersionIndex = record->forgingversionindex();
    mCurrentForgingGroupIndex = record->currentforginggroupindex();
    mForgedIndex = record->forgedindex();
    mCurrentForgingItem = record->currentforgingitem();
    mLastForgingProgress = mCurrentForgingProgress = record->currentforgingprogress();
    mForgingOriginGemCount = record->forgingorigingemcount();
    mForgingDiscountPer = record->forgingdiscountper();
    mCurrentForgingDiscount = record->currentforgingdiscount();
}

void ForgingProgress::SetNewForgingData(const ForgingTwoActivityData* record) {
    if (!record) return;
    mForgingVersionIndex = record->version();
    mCurrentForgingGroupIndex = record->currentforginggroupindex();
    mForgedIndex = record->forgedindex();
    mCurrentForgingItem = record->currentforgingitem();
    mLastForgingProgress = mCurrentForgingProgress = static_cast<float>(record->progress());
    mForgingloginDay = record->loginday();
    mForgingStaminaCost = record->staminacost();
    mForgingDiamondCost = record->diamondcost();
    mForgingLoginReward = record->loginreward();
    mForgingStaminaReward = record->staminareward();
    mForgingDiamondReward = record->diamondreward();

    const auto listOf = [](const auto& field) { return std::vector<int>(field.begin(), field.end()); };
    mForgingProgressReward = listOf(record->progressreward());
    mForgingLoginGifts = listOf(record->loginstatusarray());
    mForgingEnergyGifts = listOf(record->staminastatusarray());
    mForgingGemGifts = listOf(record->diamondstatusarray());
}

// Searches the target lists of all groups, not just the current one, and stops at the first match.
void ForgingProgress::RefreshForgingItemPtr() {
    if (mCurrentForgingItem < 1) return mForgingItemPtr_.reset();
    for (const auto& group : Running<ForgingEnergy>().mForgingDatasList_) {
        for (const auto& piece : group.mSelectTargetList) {
            if (piece->mDataTypeIndex_ * kItemTableFactor + piece->mDataIndex_ != mCurrentForgingItem) continue;
            mForgingItemPtr_ = piece;
            return;
        }
    }
    if (!mForgingItemPtr_) Log::Error(Format("kpz==== mForgingItemPtr_ is Null {0}", mCurrentForgingItem));
}

void ForgingProgress::RiseForgingEnergy(bool boss) {
    // Without a group there is nothing to fill, and kills in the endless mode do not count.
    if (mCurrentForgingGroupIndex < 0 || Manager<CurrentBattle>().CurrentStageKind() == ActivityType::eEndless) return;
    const ForgingEnergy& rates = Running<ForgingEnergy>();
    // The rates are in hundredths: a rate of 50 adds 0.5 for one kill. There is no upper limit
    // here.
    mCurrentForgingProgress +=
        (boss ? rates.mForging_BossRiseEnergyV_ : rates.mForging_NormalEnemyRiseEnergyV_) * 0.01f;
}
