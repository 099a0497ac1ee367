/*
 * Renews what the player may do once a day or once a week, and clears the marks of windows already
 * shown. There are two ways in: one compares the end of the day in the login state with the
 * remembered one, the other compares local calendar days and also covers the month and the week.
 * Both share the helpers that clear counters and pop-up marks, and both keep their last renewal in
 * `DailyAllowances`. That stamp is set before the section is saved, so that the next check finds
 * the day already done.
 */
#include "game/sync/DailyReset.h"

#include <charconv>
#include <chrono>

#include "data/equipment/BaseEquipmentData.h"
#include "data/tasks/DailyTaskType.h"
#include "engine/core/runtime/Engine.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/ending/BattleResult.h"
#include "game/flow/ending/FailureOffer.h"
#include "game/flow/events/WaveEvents.h"
#include "game/modes/EndlessRecord.h"
#include "game/modes/HitBallPass.h"
#include "game/modes/events/VideoShop.h"
#include "game/offers/BehaviourOffers.h"
#include "game/offers/EventCounters.h"
#include "game/offers/GiftOffers.h"
#include "game/offers/SignInCalendar.h"
#include "game/offers/UserDistinctOffer.h"
#include "game/payments/MonthCards.h"
#include "game/payments/PaymentHistory.h"
#include "game/payments/VipMails.h"
#include "game/session/Calendar.h"
#include "game/session/DailyActivity.h"
#include "game/session/MenuMarks.h"
#include "game/session/PlayerHistory.h"
#include "game/session/SessionFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Wallet.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/outlets/RemoteValues.h"
#include "game/sync/DailyAllowances.h"
#include "game/sync/LoginNotes.h"
#include "game/sync/LoginState.h"
#include "game/sync/Mailbox.h"
#include "game/sync/OfferLists.h"
#include "game/sync/PersonFields.h"
#include "game/sync/ServerSync.h"
#include "game/sync/SpendingCounters.h"
#include "game/sync/TaskBook.h"
#include "save/PlayerArchive.h"
#include "save/sections/offers/OfferSections.h"
#include "save/sections/offers/RewardSections.h"

namespace {

// The fallback for the wheel; a positive remote value replaces it.
constexpr int kDailyWheelTurns = 5;
constexpr int kDailyStaminaRefills = 5;
constexpr int kDailyEquipmentDrops = 15;
constexpr int kBronzeChestAds = 3;
constexpr int kGoldChestAds = 10;
constexpr int kWornSlots = 8;
// One bit for each of three grand rewards; all are taken when the masked value is 7.
constexpr int kAllGrandRewards = 0b111;

/// The local calendar day of a time in milliseconds.
std::chrono::sys_days LocalDay(int64_t millis) {
    // The shift to local time comes before the cut to whole days. In a zone eight hours ahead,
    // 23:30 UTC therefore already belongs to the next day.
    const auto& zone = Engine::Current().GetTimeZone();
    return std::chrono::floor<std::chrono::days>(
        std::chrono::sys_seconds(std::chrono::seconds(zone.ToLocal(millis / 1000))));
}

bool IsSameMonth(int64_t first, int64_t second) {
    const std::chrono::year_month_day a(LocalDay(first)), b(LocalDay(second));
    // The year is compared as well, or a January would count as the same month as the January
    // before.
    return a.year() == b.year() && a.month() == b.month();
}

/// The user-property counters and flags, which both resets clear.
void ClearDailyCounters() {
    GiftOffers& gifts = Manager<GiftOffers>();
    BehaviourOffers& behaviour = Manager<BehaviourOffers>();
    gifts.mIsBuyHomeFreePackToday_ = false;
    behaviour.mShopClickTimesEveryDay_ = 0;
    behaviour.mOpenEpicBoxTimesEveryDay_ = 0;
    Manager<SpendingCounters>().mConsumeGemTimesEveryDay_ = 0;
    behaviour.mPopUpTalentRemotePackTag_ = false;
    behaviour.mPopUpEquipRemotePackTag_ = false;
    behaviour.mPopUpPlaneRemotePackTag_ = false;
    behaviour.mPopFreepack7daysTag_ = false;
    Manager<PersonFields>().mPopLevelFailedGiftTag_ = false;
    OfferSections::SaveUserPropertyData(CurrentArchive(), true);
}

void ClearPopUpMarks() {
    Manager<MenuMarks>().mAutoPopToSignTag_ = false;
    Manager<PaymentHistory>().mLevelFundDailyMarkTag_ = false;
    Manager<GiftOffers>().mAutoPopDailyGiftTag_ = false;
    Manager<MenuMarks>().mIsShowAllFighterPackTips_ = false;
    Manager<UserDistinctOffer>().UD_CheckLogicTag_ = false;
    OfferSections::SaveUserDistinctData(CurrentArchive(), true);
}

void RebuildVideoShop() {
    VideoShop& shop = Manager<VideoShop>();
    // The shop's data must be rebuilt before the hint is checked, since the hint is about the new
    // contents.
    shop.InitVideoADShopRunningData(true);
    shop.CheckVideoADShopMarkHint(false);
}

// The renewal of the local calendar day. Values are set first, then the time stamp, then the
// archive is saved; the server sync and the window refresh come last, so that they find the
// finished state.
void RenewLocalDay() {
    DailyAllowances& allowances = Manager<DailyAllowances>();
    PersonFields& fields = Manager<PersonFields>();
    RebuildVideoShop();
    Running<TaskBook>().UpdateWeekTaskProgress(DailyTaskType::eLogin, 1, true);
    Log::Info("----------------newDay1");
    allowances.mEveryDayFirstPlayStage_ = Running<TaskBook>().mCurDayIndex_ == 1;
    allowances.mGemBuyEnergyLeftTimes_ = 1;
    WaveEvents& wheel = Manager<WaveEvents>();
    wheel.mAdTurntableTimes = kDailyWheelTurns;
    // Zero or a negative number from the remote values does not switch the wheel off; the default
    // stays.
    if (const int turns = RemoteInt("max_wheel"); turns > 0) wheel.mAdTurntableTimes = turns;
    const std::vector<std::string> coinReward = Split(RemoteText("coin_reward"), ',');
    // Only the second part is used here: "200,8" sets the count to 8. A text with fewer than two
    // parts changes nothing.
    if (coinReward.size() >= 2) {
        int times = 0;
        const std::string& text = coinReward[1];
        // A second part that is no number leaves the count as it was.
        if (std::from_chars(text.data(), text.data() + text.size(), times).ec == std::errc())
            allowances.mAdGetCoinTimesByLackCoin = times;
    }
    // The maximums are copied after the remote values have been applied, so that they match the
    // counts the day starts with.
    fields.mAdTurntableMaxTimes = wheel.mAdTurntableTimes;
    fields.mAdGetCoinMaxTimesByLackCoin = allowances.mAdGetCoinTimesByLackCoin;
    EndlessRecord& endless = Manager<EndlessRecord>();
    endless.EndlessRemainingTimes(1);
    endless.EndlessDiamondBuyTimes(1);
    allowances.mBronzeChestAdTimes = kBronzeChestAds;
    allowances.mGoldChestAdTimes = kGoldChestAds;
    Running<TaskBook>().mTimeRewardTaskTag_ = true;
    Manager<MenuMarks>().mAutoPopToSignTag_ = false;
    Wallet& wallet = Running<Wallet>();
    wallet.mGetStaminaFreeTimes_ = kDailyStaminaRefills;
    // As with the wheel, a remote value counts only when it is positive.
    if (const int refills = RemoteInt("energy_time"); refills > 0) {
        wallet.mGetStaminaFreeTimes_ = refills;
        Log::Info("remoteDaily=========={}", refills);
    }
    Manager<BattleResult>().mDropEquipMaxCount_ = kDailyEquipmentDrops;
    PlayerHistory& history = Manager<PlayerHistory>();
    // Moves a returning player from state 1 to 2. The condition no longer holds afterwards, so
    // later days leave the state alone.
    if (history.mComeBackTag_ && history.mComeBackStateNum_ == 1) ++history.mComeBackStateNum_;
    Running<DailyReset>().CheckDailySupplyItem();
    Manager<EventCounters>().mLootEpicTicketFreeGetTag_ = true;
    ClearPopUpMarks();
    if (Manager<MonthCards>().IsSuperMonthCard()) Manager<PersonFields>().mDoubleMonthCardFreeEpicBoxTag_ = true;
    ClearDailyCounters();
    // Must precede the save below: with the old stamp in the archive, the same day would be
    // renewed again after a restart.
    allowances.mLastResetDailyTimestamp = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    Manager<VipMails>().GeneratorMonthCardMailReward();
    Manager<VipMails>().GeneratorDistinguishedMonthCardMailReward();
    SaveSection(ArchiveSection::eOtherInfo);
    Manager<HitBallPass>().ResetHitBallActivityByNewDay();
    Manager<ServerSync>().Sync();
    UI_Manager::Refresh("ResetDailyInfo");
}

}  // namespace

void DailyReset::CheckNewDayAndResetTcp() {
    DailyAllowances& allowances = Manager<DailyAllowances>();
    const auto dayEnd = static_cast<int64_t>(Manager<LoginState>().mDayOverTIme_);
    // Any change of the day's end counts as a new day, whether it lies later or earlier. While it
    // stays the same, repeated calls do nothing.
    if (allowances.mLastLoginDayOverTime_ == dayEnd) return;
    allowances.mLastLoginDayOverTime_ = dayEnd;
    Running<Mailbox>().mActivityMarkIdList.clear();
    ClearPopUpMarks();
    ClearDailyCounters();
    Manager<FailureOffer>().mPopedStageFailGiftTodayTag_ = false;
    Manager<MenuMarks>().mPopedRatingUITagToday_ = false;
    // Stores the remembered end of the day; without it the marks would be cleared again in the
    // next session.
    SaveSection(ArchiveSection::eOtherInfo);
}

void DailyReset::CheckNewDayAndReset() {
    // Until the time has been synchronised there is no clock to judge the day by, so nothing is
    // renewed.
    if (Manager<Calendar>().mSyncTime_ == 0) return;
    Manager<DailyActivity>().CheckNewDayAndRestDailyTaskData();
    DailyAllowances& allowances = Manager<DailyAllowances>();
    const bool firstRun = allowances.mLastResetDailyTimestamp == 0;
    // A first run may find no change of day below and so never reach the renewal; the shop is
    // therefore filled here.
    if (firstRun && Manager<VideoShop>().mLastRefreshVideoADShopTimeStamp_ == 0) RebuildVideoShop();
    // The last login stands in for the missing reset, so a player whose login was on an earlier
    // day is still renewed. If that is zero too, the daily renewal is skipped.
    if (firstRun) allowances.mLastResetDailyTimestamp = Manager<LoginNotes>().mLastLoginTimestamp;
    VipMails& mails = Manager<VipMails>();
    mails.SendDiscountsCardVipGoodsRewardMail();
    mails.SendHonorCardVipRewardMail();

    PaymentHistory& payments = Manager<PaymentHistory>();
    const int64_t now = Calendar::GetTimeStamp(true);
    // A missing stamp starts at the present, so the comparison that follows sees the same month
    // and clears nothing.
    if (payments.mLastBuyDiamondTimestamp == 0) payments.mLastBuyDiamondTimestamp = now;
    if (!IsSameMonth(payments.mLastBuyDiamondTimestamp, now)) {
        // A new month opens the doubled diamond purchases again. From 31 January to 1 February is
        // enough, as calendar months count and not elapsed days.
        payments.mBoughtDoubleDiamondBit_ = 0;
        payments.mLastBuyDiamondTimestamp = now;
    }
    const auto lastReset = static_cast<int64_t>(allowances.mLastResetDailyTimestamp);
    // Tests for a different day and not for a later one, so a clock set back also renews. Several
    // days away bring a single renewal.
    if (lastReset != 0 && LocalDay(lastReset) != LocalDay(now)) RenewLocalDay();
    // Asked on each check and not just on a new day, because the week has its own time stamp.
    CheckNewWeekAndReset();
    Running<TaskBook>().CheckNoviceTaskNewDayUpdate();
    // Makes up for mails not yet generated, even when the day itself was already renewed.
    if (!mails.IsGeneratorMonthCardMail) mails.GeneratorMonthCardMailReward();
    if (!mails.IsGeneratorDistinguishedMonthCardMail) mails.GeneratorDistinguishedMonthCardMailReward();
}

void DailyReset::CheckNewWeekAndReset() {
    DailyAllowances& allowances = Manager<DailyAllowances>();
    // A stamp of zero means that no week was ever begun, and the first one is set up at once.
    if (allowances.mLastResetWeekTimestamp != 0 && Calendar::IsSameWeek(allowances.mLastResetWeekTimestamp)) return;
    Running<TaskBook>().InitWeekTaskData(true);
    SignInCalendar& signIn = Manager<SignInCalendar>();
    // The marks of the week's sign-ins go in any case; what follows decides whether the total of
    // signed days goes too.
    signIn.mSignBitNum = 0;
    // After the newcomer phase each week starts from zero. During it, days and grand rewards carry
    // over from week to week until all three are taken: bits 0b011 are kept, while 0b111 clears
    // them and ends the phase.
    if (signIn.mSignNewComerOverTag) {
        signIn.mSignedDays = 0;
        signIn.mSignGetGrandRewardBitNum = 0;
    } else if ((signIn.mSignGetGrandRewardBitNum & kAllGrandRewards) == kAllGrandRewards) {
        signIn.mSignedDays = 0;
        signIn.mSignGetGrandRewardBitNum = 0;
        signIn.mSignNewComerOverTag = true;
    }
    signIn.mRandSignRewardIndex.clear();
    // Set before both saves, so that the week is not renewed a second time from the archive.
    allowances.mLastResetWeekTimestamp = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    RewardSections::SaveSignInfo(CurrentArchive(), false);
    SaveSection(ArchiveSection::eOtherInfo);
    Manager<ServerSync>().Sync();
    UI_Manager::Refresh("ResetWeekInfo");
}

void DailyReset::CheckDailySupplyItem() {
    // Over TCP the supply is not chosen here, and both fields keep their values.
    if (*SessionFlags::IsUseTcp) return;
    constexpr int kRedCount = 20, kPlainCount = 10;
    int redPieces = 0;
    for (const auto& [slot, piece] : Running<WornEquipment>().mEquipedGoodDic_)
        if (piece && piece->mQualityType_ == QualityType::eRed) ++redPieces;
    OfferLists& offers = Running<OfferLists>();
    // Needs a red piece in all eight slots; an empty slot is not counted and so rules this case
    // out.
    if (redPieces == kWornSlots) {
        offers.mDailySupplyItemIndex = 15;
        offers.mDailySupplyItemCount = kRedCount;
    } else {
        const int stage = Running<PlayerProgress>().mAchieveStage_;
        // The stage limits are exclusive: stage 7 gives 15, stages 8 to 13 give 18, and 14 or more
        // gives 49.
        offers.mDailySupplyItemIndex = stage < 8 ? 15 : stage < 14 ? 18 : 49;
        offers.mDailySupplyItemCount = kPlainCount;
    }
    SaveSection(ArchiveSection::eOtherInfo);
}
