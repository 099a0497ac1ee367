/*
 * Decides which entry buttons, marks and counters the play page shows, and queues the windows that
 * go with them: sign-in, daily gift, holidays, forging and the activity hub. OnStart binds the
 * nodes, subscribes single checks to the events that repeat them, then runs the checks once;
 * Update moves the holiday countdowns. The three holidays share one set of methods, driven by the
 * kHolidays table and one mHolidays_ entry for each kind. Pops are tested when they are queued and
 * again when their turn comes, because the player may have acted in between; queued actions and
 * server replies hold a handle to the page, which may be gone by then.
 */
#include "ui/menu/home/Page_PlayEntryChecks.h"

#include <algorithm>

#include "data/Tables.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/items/ItemData.h"
#include "data/rules/TalentType.h"
#include "data/skills/TalentSkill.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/flow/ending/BattleResult.h"
#include "game/modes/events/ForgingProgress.h"
#include "game/offers/BehaviourOffers.h"
#include "game/offers/EventCounters.h"
#include "game/offers/GiftOffers.h"
#include "game/offers/HomePopFlags.h"
#include "game/offers/SignInCalendar.h"
#include "game/payments/PaymentHistory.h"
#include "game/payments/RedPoints.h"
#include "game/payments/SpendingRecords.h"
#include "game/session/ActivityTips.h"
#include "game/session/Calendar.h"
#include "game/session/GuidePops.h"
#include "game/session/MenuMarks.h"
#include "game/session/PlayerHistory.h"
#include "game/session/SessionFlags.h"
#include "game/session/TimedLogin.h"
#include "game/session/TutorialFlags.h"
#include "game/session/UnlockStages.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Talents.h"
#include "game/state/Wallet.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/outlets/RemoteValues.h"
#include "game/sync/Delegations.h"
#include "game/sync/LoginNotes.h"
#include "game/sync/LoginState.h"
#include "game/sync/Mailbox.h"
#include "game/sync/OfferLists.h"
#include "game/sync/PersonFields.h"
#include "game/sync/ServerSync.h"
#include "game/sync/TaskBook.h"
#include "game/sync/TimedOffers.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/common/Announcements.pb.h"
#include "protocol/common/Forging.pb.h"
#include "protocol/common/Offers.pb.h"
#include "tables/HolidayExchange.h"
#include "tables/SignIn.h"
#include "ui/activities/hub/UI_Exciting_Activities.h"
#include "ui/menu/UI_MainMenu.h"
#include "ui/menu/activities/HorseRaceLamp.h"
#include "ui/menu/home/HomePops.h"
#include "ui/menu/home/Page_PlayAutoPop.h"
#include "ui/menu/play/Page_PlaySAComponent.h"
#include "ui/widgets/activities/ActivityUIControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

using namespace HomePops;
using Kind = Page_PlayEntryChecks::HolidayKind;

// Compared with a strict greater-than, so the regular sign-in starts on day 8.
constexpr int kNewUserDays = 7;
/// The rows of the sign-in table.
constexpr int kNewcomerSignInRow = 0;
constexpr int kWeeklySignInRow = 1;
constexpr std::string_view kHub = "UI_Exciting_Activities";
constexpr int kSignInTab = 6;
constexpr int kDailyGiftTab = 2;
constexpr int kDeepLinkPriority = 100000;
constexpr float kCountdownFastPeriod = 1.f;
// One millisecond under two minutes: from here a countdown refreshes every second.
constexpr int64_t kFastCountdownMs = 119999;
// Serves both as the progress that the server reports for a full bar and as the entry that marks
// its reward as taken.
constexpr int kForgingFull = 100;
constexpr int64_t kDaySeconds = 86400;

/// `exchangeRow` is the holiday's row of the exchange table.
struct HolidayInfo {
    // The first four are names of nodes on the page, looked up once in OnStart.
    const char* button;
    const char* mark;
    const char* countdown;
    const char* name;
    int exchangeRow;
    ItemType token;
    const char* window;
    // Event names. The first reruns CheckHoliday, which may pop the window only if the event's
    // text is empty; the second just recounts the mark.
    const char* checkGroup;
    const char* markGroup;
    ArchiveSection section;
};

// Indexed by the numeric value of HolidayKind, so the rows must keep the order of that enum, as
// must the entries of mHolidays_.
constexpr HolidayInfo kHolidays[] = {
    {"Btn_Holiday_Christmas", "Mark_Hint_Christmas", "Text_EndTime_Holiday_Christmas", "Text_Christmas", 0,
     ItemType::eChristmasStocking, "UI_Holiday_Christmas", "CheckChristmasData", "ChristmasRefreshState",
     ArchiveSection::eChristmas},
    {"Btn_Holiday_ChineseNewYear", "Mark_Hint_ChineseNewYear", "Text_EndTime_Holiday_ChineseNewYear",
     "Text_ChineseNewYear", 1, ItemType::eLantern, "UI_Holiday_ChineseNewYear", "CheckSpringFestivalData",
     "SpringFestivalRefreshState", ArchiveSection::eSpringFestival},
    {"Btn_Holiday_FirstBirthday", "Mark_Hint_FirstBirthday", "Text_EndTime_Holiday_FirstBirthday", "Text_FirstBirthday",
     2, ItemType::eCake, "UI_Holiday_FirstBirthday", "CheckAnniversaryData", "AnniversaryRefreshState",
     ArchiveSection::eAnniversary},
};

const HolidayInfo& InfoOf(Kind kind) {
    return kHolidays[static_cast<int>(kind)];
}

// Returns the manager's own list, not a copy: CheckHolidayMark resizes it in place and then saves
// it.
std::vector<int>& ExchangeCounts(Kind kind) {
    EventCounters& counters = Manager<EventCounters>();
    switch (kind) {
        case Kind::eChristmas:
            return counters.mChristmasExchangeTimes_;
        case Kind::eSpringFestival:
            return counters.mSpringFestivalExchangeTimes_;
        default:
            return counters.mAnniversaryExchangeTimes_;
    }
}

// Holidays wait until the player is past the first stage; only Christmas has a switch that lifts
// this limit.
bool HolidayGate(Kind kind) {
    return Frontier() > 1 || (kind == Kind::eChristmas && Running<TimedOffers>().mIsChritmasNoLimit);
}

/// The forging's reward of the full bar has been taken.
bool FullBarClaimed() {
    return std::ranges::count(Manager<ForgingProgress>().mForgingProgressReward, kForgingFull) > 0;
}

/// What `use` makes of the holiday's record, which is of each holiday's own type.
template <class Use>
auto WithHolidayRecord(Kind kind, Use use) {
    // The record types differ, so `use` has to be generic and must return the same type for all
    // three, or the deduced return type does not compile.
    const TimedOffers& offers = Running<TimedOffers>();
    switch (kind) {
        case Kind::eChristmas:
            return use(offers.mChristmasData);
        case Kind::eSpringFestival:
            return use(offers.mSpringFestivalData);
        default:
            return use(offers.mAnniversaryData);
    }
}

/// The holiday's record is there and its end has not come.
bool HolidayRunsNow(Kind kind) {
    return WithHolidayRecord(
        kind, [](const auto& record) { return record && static_cast<uint64_t>(NowMs()) < record->endtime(); });
}

/// The hub of activities on one of its tabs.
Handle<UI_WindowBase> OpenHub(int tab) {
    return UI_Exciting_Activities::OpenAt(tab, false);
}

}  // namespace

// The nodes are bound before the subscriptions and the first checks, which all write to them.
void Page_PlayEntryChecks::OnStart() {
    Btn_DailyReward = FindOnPage(*this, "Btn_DailyReward");
    Mark_Hint_DailyReward = FindOnPage(*this, "Mark_Hint_DailyReward");
    Mark_HintNum_Mail = FindOnPage(*this, "Mark_HintNum_Mail");
    Mark_HintNum_Unfold = FindOnPage(*this, "Mark_HintNum_Unfold");
    Text_TMP_Num_Mail = FindOnPage<Text>(*this, "Text_TMP_Num_Mail");
    Text_TMP_Num_Unfold = FindOnPage<Text>(*this, "Text_TMP_Num_Unfold");
    Mark_Hint_ContactUs = FindOnPage(*this, "Mark_Hint_ContactUs");
    Btn_FormationCruise = FindOnPage(*this, "Btn_FormationCruise");
    Mask_DailyActivities = FindOnPage(*this, "Mask_DailyActivities");
    GlobalNotice = FindOnPage(*this, "GlobalNotice");
    for (const Kind kind : {Kind::eChristmas, Kind::eSpringFestival, Kind::eAnniversary}) {
        const HolidayInfo& info = InfoOf(kind);
        Holiday& holiday = mHolidays_[static_cast<int>(kind)];
        holiday.button = FindOnPage(*this, info.button);
        holiday.mark = FindOnPage(*this, info.mark);
        holiday.countdown = FindOnPage<Text>(*this, info.countdown);
        holiday.name = FindOnPage(*this, info.name);
        UI_Manager::Listen(this, info.checkGroup,
                           [this, kind](std::string_view text) { CheckHoliday(kind, text.empty()); });
        UI_Manager::Listen(this, info.markGroup, [this, kind] { CheckHolidayMark(kind); });
    }
    UI_Manager::Listen(this, "RefreshMailTips", [this] { CheckEmailTips(); });
    UI_Manager::Listen(this, "Page_Play_CheckTimeReward", [this] { CheckDelegateTask(); });
    UI_Manager::Listen(this, "DailyReward_Signed", [this] { CheckNewComerSign(); });
    UI_Manager::Listen(this, "CheckHorseRaceLamp", [this] { CheckHorseRaceLamp(); });
    // The daily gift is checked on this event and not in the first round below. CheckDailyGift
    // does its work once, however often the event comes.
    UI_Manager::Listen(this, "CheckOpen", [this] {
        CheckNewComerSign();
        CheckDailyGift();
        CheckActivityOpen();
    });

    // In the page's order; the daily gift waits for its slot of the queue.
    CheckDelegateTask();
    CheckEmailTips();
    CheckNewComerSign();
    CheckChristmas(true);
    CheckSpringFestival(true);
    CheckAnniversary(true);
    CheckHorseRaceLamp();
    CheckActivityOpen();
    CheckPopForgingActivity();
    SetUserAllProperty();
}

void Page_PlayEntryChecks::Update() {
    DoChristmasTimeLogic();
    DoSpringFestivalTimeLogic();
    // Left out of the page's list before, which kept an anniversary's first countdown text until the next check.
    DoAnniversaryTimeLogic();
}

// Sign-in.

void Page_PlayEntryChecks::CheckNewComerSign() {
    // The list of grand reward days is built once and then kept, so a later change of calendar
    // does not alter it while the page lives.
    const SignInCalendar& sign = Manager<SignInCalendar>();
    if (mGrandSignDays.empty()) {
        // The count comes from the calendar in use, the days from the newcomer's.
        const int row = sign.mSignNewComerOverTag ? kWeeklySignInRow : kNewcomerSignInRow;
        const auto used = Links(tables::SignIn::kTable, row);
        const auto days = Links(tables::SignIn::kTable, kNewcomerSignInRow);
        // Stops at the shorter of the two rows. Days without a third value, or with zero there,
        // add nothing, so a position in mGrandSignDays counts grand days and not table entries.
        for (size_t i = 0; i < used.size() && i < days.size(); ++i) {
            const int day = days[i].values.size() > 2 ? days[i].Value(2) : 0;
            if (day > 0) mGrandSignDays.push_back(day);
        }
    }
    const bool shown = SignInDue();
    SetShown(Btn_DailyReward, shown);
    SetShown(Mark_Hint_DailyReward, shown);
}

// True when today is unsigned or an earned grand reward is untaken, provided the novice tasks are
// unlocked and the first seven days are over.
bool Page_PlayEntryChecks::SignInDue() const {
    const SignInCalendar& sign = Manager<SignInCalendar>();
    bool grandDue = false;
    // Each grand day owns the bit of its position, and the bound of 31 keeps the shift inside a
    // positive int. With a grand day of 7 at position 0 and 7 days signed, the reward is due until
    // bit 0 is set.
    for (size_t position = 0; position < mGrandSignDays.size() && position < 31; ++position) {
        if (sign.mSignedDays >= mGrandSignDays[position] && (sign.mSignGetGrandRewardBitNum & (1 << position)) == 0)
            grandDue = true;
    }
    int weekday = Manager<LoginState>().mServerDayWeekIndex;
    // The server's index is used when it lies between 1 and 7; otherwise the weekday comes from
    // the current time.
    if (weekday < 1 || weekday > 7) {
        // Sunday 0 to Saturday 6.
        const auto date = Calendar::TimestampToDateTime(NowMs()).Date();
        weekday = static_cast<int>(std::chrono::weekday(date).c_encoding());
    }
    // Both numberings meet here: Monday, 1 in either, takes bit 0, and Sunday takes bit 6 whether
    // it arrives as the server's 7 or the calendar's 0.
    const int bit = weekday == 0 ? 6 : weekday - 1;
    return ((sign.mSignBitNum & (1 << bit)) == 0 || grandDue) && Manager<ActivityTips>().mNoviceTaskUnlock &&
           Running<TaskBook>().mCurDayIndex_ > kNewUserDays;
}

// Reads the mark that CheckNewComerSign sets, so that check must have run first. IsActive also
// makes the pop depend on the mark really being visible on the page.
bool Page_PlayEntryChecks::CheckIsAutoPopComerSign(int) const {
    const TutorialFlags& tutorials = Manager<TutorialFlags>();
    return !Manager<MenuMarks>().mAutoPopToSignTag_ && Mark_Hint_DailyReward && Mark_Hint_DailyReward->IsActive() &&
           tutorials.mTalentTimeCollectTeachTag_ && !tutorials.mJustShowAFK_NewUser &&
           Running<TaskBook>().mCurDayIndex_ > kNewUserDays;
}

void Page_PlayEntryChecks::AutoPopComerSign(int priority) {
    if (!CheckIsAutoPopComerSign(priority)) return;
    // Marked and saved when queued, not when shown, so a second call cannot queue the window
    // twice. The tag stays set even if the queued action later finds nothing to sign.
    Manager<MenuMarks>().mAutoPopToSignTag_ = true;
    SaveSection(ArchiveSection::eOtherInfo);
    Queue(priority, [page = Handle<Page_PlayEntryChecks>(this)]() -> Handle<UI_WindowBase> {
        // The sign-in button may have signed the day before the queue's turn came: then there is nothing to sign.
        if (page && !page->SignInDue()) return {};
        if (IsTutoring()) UI_TutorManager::GetInstance()->ForceEndTutor();
        const auto hub = OpenHub(kSignInTab);
        if (!hub) return hub;
        // What follows the sign-in waits until the hub closes. The talent tutorial and the chest
        // unlock start only with at most one window left, so they do not begin under another one.
        hub->OnDestroyCallBack.Add([page] {
            const int windows = UI_Manager::GetInstance()->GetAllUIWindowCount();
            const TutorialFlags& tutorials = Manager<TutorialFlags>();
            const auto& talent = Running<Talents>().GetTalentUpgradeData();
            if (talent && Running<Wallet>().mGold >= talent->mCostGold_ && !tutorials.mTalentTimeCollectTeachTag_ &&
                windows <= 1 && talent->mNextLv_ == 1 && !tutorials.mNotCallForceTudor_)
                Manager<GuidePops>().RunTutorAFK();
            // IsTutoring is asked again because the talent step just above may have started a
            // tutorial.
            if (!tutorials.mOpenTreasureBoxTag_ && tutorials.mEquipMenuOpenTag_ && windows <= 1 &&
                !tutorials.mNotCallForceTudor_ && !IsTutoring())
                UI_MainMenu::ChestBoxUnlock();
            // A player in the first week goes on to the advert pops from here. The page is tested
            // because the hub may close after it has gone.
            if (Manager<PersonFields>().mIsNewUser7Day && page) {
                if (const auto autoPop = page->GetComponent<Page_PlayAutoPop>()) autoPop->ActiconAdsShow();
            }
        });
        return hub;
    });
}

// The daily gift.

bool Page_PlayEntryChecks::IsDailyGiftAvailable() const {
    if (Manager<TimedLogin>().IsHaveDailyAdReward() || !Manager<Calendar>().NetTimeValid()) return true;
    const auto gifts = Running<OfferLists>().GetDailyGifts();
    return gifts && (gifts->has_giftpack1() || gifts->has_giftpack2() || gifts->has_giftpack3() ||
                     gifts->has_giftpack4() || gifts->has_giftpack5());
}

// Answers false once the gift has been checked, so CheckDailyGift must call it before setting
// isCheckedDailyGift.
bool Page_PlayEntryChecks::CheckIsDailyGift() {
    if (isCheckedDailyGift || !RemoteFlag("daily_pack")) return false;
    const bool available = IsDailyGiftAvailable();
    // The tags of GiftOffers are read after this call; keep that order.
    Manager<ServerSync>().CheckCanPopDailyGift();
    const GiftOffers& gifts = Manager<GiftOffers>();
    return available && !Manager<BattleResult>().mFirstPlayBackTag && Frontier() > 1 &&
           Manager<SessionFlags>().mFirstGoToMainMenuTag && gifts.mCanPopDailyGiftTag_ && !gifts.mAutoPopDailyGiftTag_;
}

// While the remote flag is off the check does not count as done, so a later CheckOpen event can
// still run it. Once the flag is on, it is done for the life of the page, whether or not the gift
// was due.
void Page_PlayEntryChecks::CheckDailyGift() {
    if (isCheckedDailyGift || !RemoteFlag("daily_pack")) return;
    const bool due = CheckIsDailyGift();
    isCheckedDailyGift = true;
    if (due) AutoPopDailyGift();
}

void Page_PlayEntryChecks::AutoPopDailyGift() {
    // Players in their first week get no daily gift pop.
    if (Manager<PersonFields>().mIsNewUser7Day) return;
    WaitAndQueue(*this, kLowPriority, [page = Handle<Page_PlayEntryChecks>(this)]() -> Handle<UI_WindowBase> {
        GiftOffers& gifts = Manager<GiftOffers>();
        if (IsTutoring() || !page || !RewardWindowsClear() || gifts.mAutoPopDailyGiftTag_) return {};
        // The hub's own page may have sold every pack and given the supply before the queue's turn came: its tab
        // then hides, and there is nothing left to show.
        if (!Manager<RedPoints>().CheckDailyGift().mIsShowButton_) return {};
        // Set only when the hub is about to open, so a turn refused by the tests above leaves the
        // gift free to pop later.
        gifts.mAutoPopDailyGiftTag_ = true;
        SaveSection(ArchiveSection::eOtherInfo);
        return OpenHub(kDailyGiftTab);
    });
}

// Counters.

void Page_PlayEntryChecks::CheckEmailTips() {
    const auto& mails = Running<Mailbox>().Emails();
    const int unread =
        static_cast<int>(std::ranges::count_if(mails, [](const auto& mail) { return mail && !mail->ischecked(); }));
    const int replies = Manager<LoginNotes>().mFeedBackHintV_;
    SetShown(Mark_HintNum_Mail, unread > 0);
    SetShown(Mark_HintNum_Unfold, unread + replies > 0);
    if (Text_TMP_Num_Mail) Text_TMP_Num_Mail->SetText(ToText(unread));
    if (Text_TMP_Num_Unfold) Text_TMP_Num_Unfold->SetText(ToText(unread + replies));
    SetShown(Mark_Hint_ContactUs, replies > 0);
}

// The button depends on the talent alone; updateDelegateTag also needs at least one task in the
// list.
void Page_PlayEntryChecks::CheckDelegateTask() {
    if (Running<Talents>().GetTalentChangeVal(TalentType::eTimeCollect) < 1) {
        SetShown(Btn_FormationCruise, false);
        updateDelegateTag = false;
        return;
    }
    SetShown(Btn_FormationCruise, true);
    updateDelegateTag = !Running<Delegations>().mDelegateTaskDataList.empty();
}

// The holidays.

void Page_PlayEntryChecks::ReadHolidayRecord(Kind kind) {
    Holiday& holiday = mHolidays_[static_cast<int>(kind)];
    WithHolidayRecord(kind, [&holiday](const auto& record) {
        holiday.hasRecord = static_cast<bool>(record);
        holiday.startTime = record ? record->starttime() : 0;
        holiday.endTime = record ? record->endtime() : 0;
    });
}

// Gives the button one of three states: hidden, when the holiday is barred, over or has no record;
// with a countdown, before the start; with its name and perhaps a mark, while it runs. Only a
// running holiday can pop its window, and only if autoPop is set.
void Page_PlayEntryChecks::CheckHoliday(Kind kind, bool autoPop) {
    Holiday& holiday = mHolidays_[static_cast<int>(kind)];
    ReadHolidayRecord(kind);
    if (!HolidayGate(kind) || Manager<BattleResult>().mFirstPlayBackTag || !holiday.hasRecord) {
        return SetShown(holiday.button, false);
    }
    SetShown(holiday.mark, false);
    // The format is taken from the text before the first countdown overwrites it, and kept. Read
    // again later, it would hold a finished time and not the pattern.
    if (holiday.format.empty() && holiday.countdown) holiday.format = ItemLook::FormatOf(holiday.countdown);
    const auto now = static_cast<uint64_t>(NowMs());
    if (now < holiday.startTime) {
        SetShown(holiday.button, true);
        SetShown(holiday.countdown, true);
        // Hands the countdown over to DoHolidayTimeLogic, which clears the tag when the start is
        // reached.
        holiday.updateTag = true;
        // Whole seconds, rounded down: 90,500 ms before the start show as 90 seconds.
        const auto seconds = static_cast<int32_t>((holiday.startTime - now) / 1000);
        if (holiday.countdown) holiday.countdown->SetText(Format(holiday.format, Calendar::GetOneTimeStrAuto(seconds)));
        SetShown(holiday.name, false);
        return;
    }
    if (now < holiday.endTime) {
        CheckHolidayMark(kind);
        SetShown(holiday.button, true);
        SetShown(holiday.countdown, false);
        SetShown(holiday.name, true);
        if (Manager<SessionFlags>().mFirstGoToMainMenuTag && autoPop) AutoPopHoliday(kind);
        return;
    }
    SetShown(holiday.button, false);
}

// Lights the mark if at least one exchange is affordable and not used up. It also repairs the list
// of counts when its length differs from the table's.
void Page_PlayEntryChecks::CheckHolidayMark(Kind kind) {
    const HolidayInfo& info = InfoOf(kind);
    const auto exchanges = Links(tables::HolidayExchange::kTable, info.exchangeRow);
    std::vector<int>& counts = ExchangeCounts(kind);
    // On a mismatch all counts start again at zero. The loop below relies on equal lengths, as it
    // indexes counts by the table's rows.
    if (counts.size() != exchanges.size()) {
        counts.assign(exchanges.size(), 0);
        // The server keeps the spring festival's counts while it is asked.
        if (kind != Kind::eSpringFestival || !*SessionFlags::IsUseTcp) SaveSection(info.section);
    }
    const int tokens = Running<Storage>().GetStorageItemByType(info.token)->mCount_;
    bool due = false;
    for (size_t i = 0; i < exchanges.size(); ++i) {
        const auto& values = exchanges[i].values;
        if (values.size() < 3) continue;
        // The second value is the price in tokens and the third the limit. With a price of 20 and
        // a limit of 3, a player who has 25 tokens and 2 exchanges done gets the mark; after the
        // third exchange, this row no longer lights it.
        if (values[1] <= tokens && counts[i] < values[2]) due = true;
    }
    SetShown(mHolidays_[static_cast<int>(kind)].mark, due);
}

void Page_PlayEntryChecks::AutoPopHoliday(Kind kind) {
    // Points into the constant table, so it is still valid when the queue runs the action.
    const char* window = InfoOf(kind).window;
    WaitAndQueue(*this, kPriority,
                 [page = Handle<Page_PlayEntryChecks>(this), kind, window]() -> Handle<UI_WindowBase> {
                     if (IsTutoring() || !page || !RewardWindowsClear()) return {};
                     // The holiday may have ended while the queue was busy: its window would open only to say so.
                     if (!HolidayRunsNow(kind)) return {};
                     return Open(window);
                 });
}

// Called each frame, but does its work once per period, and only for a holiday whose start is
// awaited.
void Page_PlayEntryChecks::DoHolidayTimeLogic(Kind kind) {
    Holiday& holiday = mHolidays_[static_cast<int>(kind)];
    if (!holiday.updateTag || !holiday.hasRecord) return;
    holiday.interval += Time::Delta();
    if (holiday.interval <= holiday.period) return;
    holiday.interval = 0.f;
    // Both sides are signed before the subtraction, so a start already past gives a negative
    // number and not a huge one.
    const int64_t untilStart = static_cast<int64_t>(holiday.startTime) - NowMs();
    // Under a second the text would show zero, so the name takes the countdown's place. The button
    // needs no change, as CheckHoliday has already shown it.
    if (untilStart < 1000) {
        holiday.updateTag = false;
        SetShown(holiday.countdown, false);
        SetShown(holiday.name, true);
        return;
    }
    if (holiday.countdown) {
        holiday.countdown->SetText(
            Format(holiday.format, Calendar::GetOneTimeStrAuto(static_cast<int32_t>(untilStart / 1000))));
    }
    // With 119,999 ms left, or 1:59, the period drops to one second. The test on the period keeps
    // this to a single change.
    if (untilStart <= kFastCountdownMs && holiday.period > 2.f) holiday.period = kCountdownFastPeriod;
}

// The rest of the entry.

void Page_PlayEntryChecks::CheckActivityOpen() {
    TutorialFlags& tutorials = Manager<TutorialFlags>();
    bool open = tutorials.mActivityMenuOpenTag_;
    if (!open && Frontier() >= TimedLogin::UL_ActivityLevel()) {
        tutorials.mActivityMenuOpenTag_ = true;
        open = true;
    }
    SetShown(Mask_DailyActivities, !open);
    // A 2 means that the last check found the menu closed, so the unlock mark appears only when it
    // opens between two checks. A menu already open at the last check left a 1 and raises nothing.
    if (*ActivityMenuOpenStatus == 2 && open) {
        *ActivityUIControl::IsShowNewUnlockMark = true;
        if (Page_PlaySAComponent* page = PlayPageOf(*this)) page->RefreshActivityUnlockMark();
    }
    *ActivityMenuOpenStatus = open ? 1 : 2;
    UI_Manager::Refresh("CheckActivityItemsUnlock");
}

void Page_PlayEntryChecks::CheckHorseRaceLamp() {
    // Hidden before the request, so the notice shows only after a good reply. It stays hidden when
    // the server is not in use, the call fails, the text is empty or the time is outside the
    // notice's span.
    SetShown(GlobalNotice, false);
    if (!*SessionFlags::IsUseTcp) return;
    PlaneTcpOp::GetHorseRaceLampInfo([page = Handle<Page_PlayEntryChecks>(this)](bool success, auto info) {
        if (!success || !info || !page) return;
        const auto now = static_cast<uint64_t>(NowMs());
        if (now < info->starttime() || now > info->endtime() || info->msg().empty()) return;
        SetShown(page->GlobalNotice, true);
        if (const auto lamp =
                page->GlobalNotice ? page->GlobalNotice->GetComponentInChildren<HorseRaceLamp>() : nullptr) {
            // The lamp gets its data after GlobalNotice has been shown, and InitData comes before
            // RefreshData.
            lamp->InitData(info);
            lamp->RefreshData();
        }
    });
}

// Asks the server how far the player's current forging item has come and queues the forging window
// if the bar is full and its reward untaken.
void Page_PlayEntryChecks::CheckPopForgingActivity() {
    const auto& config = Running<TimedOffers>().mForgingTwoConfigData;
    const ForgingProgress& progress = Manager<ForgingProgress>();
    if (!config || Manager<MenuMarks>().mForging100AutoPopTag_) return;
    const int64_t now = NowMs();
    // The configured times are in seconds and NowMs in milliseconds, hence the factor of 1000.
    if (now <= config->starttime() * 1000 || now >= config->endtime() * 1000) return;
    // Group 0 is a valid choice, while an item must be above zero to count as chosen.
    if (progress.mCurrentForgingGroupIndex < 0 || progress.mCurrentForgingItem <= 0 || !*SessionFlags::IsUseTcp) return;
    PlaneTcpOp::ForgingTwoEnter(progress.mCurrentForgingGroupIndex, progress.mCurrentForgingItem,
                                [page = Handle<Page_PlayEntryChecks>(this)](bool success, int reached, int) {
                                    if (!success || !page || reached != kForgingFull) return;
                                    if (FullBarClaimed()) return;
                                    WaitAndQueue(*page, kLowPriority, [page]() -> Handle<UI_WindowBase> {
                                        if (IsTutoring() || !page || !RewardWindowsClear()) return {};
                                        // The forging window may have taken the full bar's reward meanwhile.
                                        if (FullBarClaimed()) return {};
                                        // Set as the window is about to open, so a turn lost to a
                                        // tutorial or a reward window does not use up the pop.
                                        // Once it is saved, CheckPopForgingActivity returns early.
                                        Manager<MenuMarks>().mForging100AutoPopTag_ = true;
                                        SaveSection(ArchiveSection::eOtherInfo2);
                                        return Open("UI_Forging_Activities");
                                    });
                                });
}

// Sends its figures only while mFirstGoToMainMenuTag is set, so not each time the page is made.
void Page_PlayEntryChecks::SetUserAllProperty() {
    if (!Manager<SessionFlags>().mFirstGoToMainMenuTag) return;
    const BehaviourOffers& behaviour = Manager<BehaviourOffers>();
    analytics::SetUserProperty("click_shop_num", behaviour.mShopClickTimesEveryDay_);
    analytics::SetUserProperty("draw_epic_chests", behaviour.mOpenEpicBoxTimesEveryDay_);
    int paidPlanes = 0;
    for (const auto& [type, plane] : Running<Roster>().mAllPlaneDataDic_) {
        // Counts owned planes whose cost type is 2; null entries are skipped.
        if (plane && plane->mGotTag_ && static_cast<int>(plane->mCostType_) == 2) ++paidPlanes;
    }
    analytics::SetUserProperty("pay_splane_num", paidPlanes);
    const int64_t lastPay = Manager<PaymentHistory>().mLastPayTime_;
    // Both sources end up in seconds: the last payment is used as it is, and the registration
    // time, kept in milliseconds, stands in for a player who has not paid.
    const int64_t since = lastPay > 0 ? lastPay : Manager<PlayerHistory>().mRegisterTimeStamp_ / 1000;
    const int64_t passed = NowS() - since;
    // Sent from the first full day on: 86,400 seconds give 1 and 200,000 give 2. Below that
    // nothing is sent, not even a zero.
    if (passed > kDaySeconds - 1) analytics::SetUserProperty("nopay_days", static_cast<int>(passed / kDaySeconds));
    // A report only: no amount is counted.
    Manager<SpendingRecords>().AddMonthPayTimeStamp(-1.f);
    analytics::SetUserProperty("level_nopayment", Frontier());
    analytics::SetUserProperty("gems_num", Running<Wallet>().DiamondCount());
    analytics::SetUserProperty("golds_num", Running<Wallet>().GoldCount());
    analytics::SetUserProperty("regist_time", std::to_string(since));
}

// The flag is taken down before the window is queued, so one deep link leads to one attempt, even
// if the action then finds a reward window open. Unlike the daily gift, holiday and forging pops,
// this one does not give way to a running tutorial.
void Page_PlayEntryChecks::AutoPopExcitingActivities() {
    HomePopFlags& flags = Manager<HomePopFlags>();
    if (!flags.mDeepLinkAutoPopExcitingActivitiesTag_) return;
    flags.mDeepLinkAutoPopExcitingActivitiesTag_ = false;
    WaitAndQueue(
        *this, kDeepLinkPriority,
        [page = Handle<Page_PlayEntryChecks>(this)]() -> Handle<UI_WindowBase> {
            if (!page || !RewardWindowsClear()) return {};
            return Open(kHub);
        },
        kWait, 0.f);
}

void Page_PlayEntryChecks::ShowLog(std::string_view text) const {
    Log::Info(Format("[ {0}:]{1}", NAME, text));
}

REGISTER_CLASS(Page_PlayEntryChecks, Component);
