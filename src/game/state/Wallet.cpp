/*
 * Changes the stored balances and keeps beside them the pending amounts that the counters on
 * screen still leave out. A change goes to ChangeStoredValue first and ChangePendingShow second;
 * the variant with an event name puts task credit and analytics between the two. Pending amounts
 * are later worked off by ChangeGoldOrDiamondShow as they arrive, or dropped together by the
 * delayed routine. Amounts booked by the server are a separate tally that leaves the balances
 * alone.
 */
#include "game/state/Wallet.h"

#include <algorithm>

#include "framework/windows/UI_Manager.h"
#include "game/payments/MonthCards.h"
#include "game/session/Calendar.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/outlets/TaskCredit.h"
#include "game/sync/AnalyticsCounters.h"
#include "game/sync/ServerSync.h"
#include "game/sync/SpendingCounters.h"

namespace {

constexpr int kDiscountCardStamina = 30;
constexpr int kLastGemMilestone = 2000;

// Expects the balance after the change, so the stored value has to be updated first.
void ReportDiamondChange(int change, int balance) {
    SpendingCounters& counters = Manager<SpendingCounters>();
    if (change < 0) {
        ++counters.mConsumeGemTimesEveryDay_;
        SaveSection(ArchiveSection::eUserProperties);
        // The counter has already gone up here: the spend that takes it to 1 skips this property,
        // the one that takes it to 2 sends it.
        if (counters.mConsumeGemTimesEveryDay_ > 1) analytics::SetUserProperty("remainder_gems", balance);
    }
    analytics::SetUserProperty("gems_num", balance);
}

// Adds up spent gems until the last milestone is reached, then returns early, so the total stops
// growing. One spend can pass several milestones: 400 spent before and 700 now make 1100, which
// reports both 500 and 1000 if 500 was not yet reported.
void CountGemMilestones(int spent) {
    SpendingCounters& counters = Manager<SpendingCounters>();
    if (counters.mConsumeDiamondCount_ >= kLastGemMilestone) return;
    counters.mConsumeDiamondCount_ += spent;
    const auto reportOnce = [&](int milestone, bool& reported, std::string_view event) {
        // The exchange sets the flag while reading it, and runs only once the milestone is
        // reached, so an unreached milestone keeps its flag clear.
        if (counters.mConsumeDiamondCount_ >= milestone && !std::exchange(reported, true)) analytics::TrackEvent(event);
    };
    reportOnce(500, counters.mGemSpent500_, "gem_spent_500");
    reportOnce(1000, counters.mGemSpent1000_, "gem_spent_1000");
    reportOnce(kLastGemMilestone, counters.mGemSpent2000_, "gem_spent_2000");
    SaveSection(ArchiveSection::eAnalyticsCounters);
}

bool IsForgingActivityOn() {
    const SpendingCounters& counters = Manager<SpendingCounters>();
    const int64_t now = Calendar::GetTimeStamp(false);
    // Both ends are excluded, so equal start and end times mean that no activity is on.
    return counters.mForgingActivityStartTime_ < now && now < counters.mForgingActivityEndTime_;
}

}  // namespace

int Wallet::mMaxStamina_() const {
    // The card's cap takes the place of maxStamina_; it is not added to it.
    return Manager<MonthCards>().IsDiscountCardVip() ? kDiscountCardStamina : maxStamina_;
}

void Wallet::ChangeGoldOrDiamondWithEventName(ItemType type, int change, bool delayShow, std::string_view) {
    ChangeStoredValue(type, change);
    if (type == ItemType::eDiamond) {
        // The callback gets the signed change, so gains reach it as well as spends.
        if (const auto monitor = Manager<SpendingCounters>().MonitorPayDiamondCountCallBack) monitor(change);
        ReportDiamondChange(change, mDiamond);
    } else if (type == ItemType::eGold) {
        // Spends come in as negative numbers and the task counts positive ones: a change of -50
        // credits 50.
        if (change < 0) CreditNoviceTask(NoviceSevenDayTaskType::NST_CostCoin, -change);
        analytics::SetUserProperty("golds_num", mGold);
    }
    ChangePendingShow(type, change, delayShow);
}

void Wallet::ChangeGoldOrDiamond(ItemType type, int change, bool delayShow) {
    ChangeStoredValue(type, change);
    ChangePendingShow(type, change, delayShow);
}

void Wallet::ConsumeDiamond(std::string_view eventName, int count) {
    ChangeGoldOrDiamondWithEventName(ItemType::eDiamond, -count, false, eventName);
}

void Wallet::SetDiamondValue(int value) {
    mDiamond = value;
    // A delay of 0 skips the wait. The routine empties the pending amounts of all currencies, not
    // only of diamonds.
    ResetGoldAndDiamondShow(0.f);
    UI_Manager::Refresh("ChangeGoldOrDiamond");
}

void Wallet::SpendGoldOrDiamond(ItemType type, int count) {
    ChangeGoldOrDiamondWithEventName(type, -count, false);
    if (type == ItemType::eDiamond) CountGemMilestones(count);
    if (IsForgingActivityOn()) analytics::TrackOwnEvent(Format("building_gems{0}", count));
    UI_Manager::Refresh();
}

void Wallet::SpendStamina(int count) {
    // Nothing was coming back while it was full.
    if (mStamina_ >= mMaxStamina_()) mStaminaTimeStamp_ = Calendar::GetTimeStamp(false);
    UI_Manager::Refresh("Consume_Stamina", std::to_string(-count));
    // Comes after the fullness test, which must see the stamina before the spend. At 30 of 30 a
    // spend of 5 restarts the clock; tested afterwards, 25 would keep the old time stamp and time
    // spent at full would count as recovery.
    ChangeStoredValue(ItemType::ePower, -count);
    UI_Manager::Refresh();
}

// Adds a signed change. Types other than gold, diamonds and stamina, experience among them, pass
// through without effect.
void Wallet::ChangeStoredValue(ItemType type, int change) {
    if (type == ItemType::eGold) {
        mGold += change;
    } else if (type == ItemType::eDiamond) {
        mDiamond += change;
        if (change > 0) Manager<AnalyticsCounters>().doSaveGetDiamondValue(change);
    } else if (type == ItemType::ePower) {
        mStamina_ += change;
        SaveSection(ArchiveSection::eStamina);
        Manager<ServerSync>().Sync();
        Manager<ServerSync>().UpLoadUserData(false);
    }
}

// A delayed change piles up on what is still pending for its type. An immediate one sets that
// amount to 0, so earlier delayed gains of the same type also count as shown.
void Wallet::ChangePendingShow(ItemType type, int change, bool delayShow) {
    if (delayShow) {
        mChangeDict_[type] += change;
        // A reset that is waiting reads this flag when it wakes; clearing it keeps the new amount
        // from being wiped too early.
        mIsWillResetGoldAndDiamondChangeDict_ = false;
    } else {
        mChangeDict_[type] = 0;
    }
}

void Wallet::ChangeGoldOrDiamondShow(ItemType type, int arrived) {
    int* entry = mChangeDict_.TryGet(type);
    // The pending amount must have the same sign as the arrival. One that comes after a reset, or
    // against the direction of the change, is ignored.
    if (!entry || (arrived < 0 ? *entry >= 0 : *entry <= 0)) return;
    // With 100 gold stored and 30 pending, an arrival of 10 leaves 20 pending and the counter
    // shows 80.
    const int pending = *entry -= arrived;

    const auto show = [pending](std::string_view pattern, int stored) {
        UI_Manager::Refresh("ChangeGoldOrDiamond", Format(pattern, stored - pending));
    };
    if (type == ItemType::eGold) show("G:{0}", mGold);
    if (type == ItemType::ePower) show("P:{0}", mStamina_);
    if (type == ItemType::eDiamond) show("D:{0}", mDiamond);
    if (pending == 0) UI_Manager::Refresh();
}

void Wallet::HoldBooked(ItemType type, int count) {
    // Counts of 0 or less are ignored, so a hold can't shrink the tally, nor a release enlarge it.
    if (count <= 0) return;
    if (type == ItemType::eGold) mBookedGold_ += count;
    if (type == ItemType::eDiamond) mBookedDiamond_ += count;
}

void Wallet::ReleaseBooked(ItemType type, int count) {
    if (count <= 0) return;
    if (type == ItemType::eGold) mBookedGold_ -= std::min(count, mBookedGold_);
    if (type == ItemType::eDiamond) mBookedDiamond_ -= std::min(count, mBookedDiamond_);
}

int Wallet::BookedAhead(ItemType type) const {
    if (type == ItemType::eGold) return mBookedGold_;
    if (type == ItemType::eDiamond) return mBookedDiamond_;
    return 0;
}

void Wallet::ResetGoldAndDiamondShow(float delay) {
    Manager<Component>().StartRoutine(DelayResetGoldAndDiamondChangeDict(delay));
}

Routine Wallet::DelayResetGoldAndDiamondChangeDict(float delay) {
    mIsWillResetGoldAndDiamondChangeDict_ = true;
    if (delay > 0.f) co_await RealSeconds(delay);
    // A delayed change during the wait has cleared the flag, so its amount stays pending and this
    // routine ends without touching the map.
    if (!mIsWillResetGoldAndDiamondChangeDict_) co_return;
    mChangeDict_.clear();
    UI_Manager::Refresh();
}
