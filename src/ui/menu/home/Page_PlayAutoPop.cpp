/*
 * Decides which windows the play page opens unasked: gifts for a returning player, the offer to
 * resume an interrupted battle, and a run of event adverts. OnStart sets these off, then listens
 * for UI_Manager messages that repeat single advert checks. The adverts mostly come as pairs: a
 * test that says whether one is due, and an action that repeats the test, marks the advert as
 * shown, saves, and queues the advert window. What has been shown is remembered in HomePopFlags,
 * in the saved ActivityTips, and in one Settings key per slot that is renewed each day. Update
 * drives the countdown on the returning player's button.
 */
#include "ui/menu/home/Page_PlayAutoPop.h"

#include <algorithm>

#include "data/hangar/HangarTypes.h"
#include "data/items/ItemData.h"
#include "data/stages/StageData.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Settings.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/SavedBattle.h"
#include "game/flow/ending/BattleResult.h"
#include "game/flow/ending/FailureOffer.h"
#include "game/modes/events/DiceBoard.h"
#include "game/modes/events/ForgingProgress.h"
#include "game/offers/HomePopFlags.h"
#include "game/offers/SupplyOffers.h"
#include "game/payments/MonthCards.h"
#include "game/payments/Purchases.h"
#include "game/session/ActivityTips.h"
#include "game/session/Calendar.h"
#include "game/session/PlayerHistory.h"
#include "game/session/SessionFlags.h"
#include "game/session/TimedLogin.h"
#include "game/session/TutorialFlags.h"
#include "game/session/UnlockStages.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/outlets/RemoteValues.h"
#include "game/sync/ActivitySchedule.h"
#include "game/sync/LoginState.h"
#include "game/sync/Mailbox.h"
#include "game/sync/PersonFields.h"
#include "game/sync/SpendingCounters.h"
#include "game/sync/TaskBook.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/catalogues/ForgingEnergy.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/common/BattlePasses.pb.h"
#include "protocol/common/Draws.pb.h"
#include "protocol/common/Modes.pb.h"
#include "protocol/common/Offers.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/account/MenuSections.h"
#include "services/bundles/AssetBundleManager.h"
#include "ui/activities/dice/UI_FlyingCheckers.h"
#include "ui/menu/home/HomePops.h"
#include "ui/menu/home/Page_PlayEntryChecks.h"
#include "ui/menu/home/Page_PlayOfferButtons.h"
#include "ui/menu/home/Page_PlayOfferPopUps.h"
#include "ui/rewards/UI_ComeBack_ChestKey.h"
#include "ui/shop/offers/FighterPacks.h"
#include "ui/shop/offers/FirstPayGifts.h"

namespace {

using namespace HomePops;
using Type = Page_PlayAutoPop::AdvActivityType;

// Holds whole seconds, while most of the other times here are in milliseconds; ActivityWindowPop
// multiplies by 1000 before it compares days.
constexpr std::string_view kLoginTimeKey = "userLoginTime";
constexpr std::string_view kAdvertWindow = "UI_Adv_Activity";
constexpr float kNewUserDelay = 0.3f;
// Shorter than kQueueDelay, which the adverts use, so the resume offer asks for a smaller delay
// than they do.
constexpr float kResumeDelay = 0.1f;
/// Days since registering during which a new player's path replaces the queue.
constexpr int kNewUserDays = 7;
constexpr int kExpeditionActivity = 8;
// Used twice in CheckIsCheckForging: as the progress to reach, and as the entry to look for in the
// list of rewards.
constexpr int kForgingFull = 100;
// Half an hour, counted from the moment SaveComeBackSupply stores.
constexpr int kComeBackSupplySeconds = 1800;
/// A battle saved as it started, before the plane took any damage.
constexpr int kSavedAtStartHp = -10000;

HomePopFlags& Flags() {
    return Manager<HomePopFlags>();
}

ActivityTips& Tips() {
    return Manager<ActivityTips>();
}

// The actions change Tips() in memory first and then call this, so a new time has to be written
// before the call to be part of what is saved.
void SaveAdverts() {
    MenuSections::SaveAdvActTipsTime(CurrentArchive(), true);
}

/// One advert of a kind each local day, unless the remote value lifts the limit.
bool DailyLimit(int64_t lastShownMs) {
    // With the remote value at 2 the stored time is not looked at. Otherwise an advert shown at
    // 23:50 may come again at 00:10, since the local date counts and not 24 hours.
    return RemoteInt("active_show_pic") == 2 || !ShownToday(lastShownMs);
}

// A missing record does not run. The end is excluded in both cases, and the start only without
// startIncluded: for 1000 to 2000, the time 1000 passes with startIncluded alone, 1999 passes, and
// 2000 fails. The casts bring all the times to one unsigned type before they are compared.
template <class Record>
bool Runs(const std::shared_ptr<Record>& record, bool startIncluded) {
    if (!record) return false;
    const auto now = static_cast<uint64_t>(NowMs());
    const auto start = static_cast<uint64_t>(record->starttime());
    return (startIncluded ? start <= now : start < now) && now < static_cast<uint64_t>(record->endtime());
}

/// For the records whose fields begin with a capital letter.
template <class Record>
bool RunsOpen(const std::shared_ptr<Record>& record) {
    // As in Runs, a missing record gives false and the end is excluded, but here the start is
    // excluded too, with no choice: a record from 1000 to 2000 runs from 1001 to 1999.
    if (!record) return false;
    const auto now = static_cast<uint64_t>(NowMs());
    return record->starttime() < now && now < record->endtime();
}

}  // namespace

void Page_PlayAutoPop::OnStart() {
    Btn_ComeBack = FindOnPage(*this, "Btn_ComeBack");
    Text_EndTime_ComeBack = FindOnPage<Text>(*this, "Text_EndTime_ComeBack");
    // Hidden until DoComeBackLogic has counted its first second and knows whether a supply is
    // running.
    SetShown(Btn_ComeBack, false);

    // The resume offer is looked for first: while it is pending, nothing else pops.
    CheckComeBack();
    // Has to come before ActiconAdsShow, because it raises the flag for a pending resume offer,
    // and the adverts test the page's guard before they are queued.
    CheckToResumeBattle();
    ActiconAdsShow();

    // A message with an empty text lets the check pop its advert. With any other text autoPop is
    // false, which makes the dice, lucky chest and forging tests answer no.
    const auto autoPopUnlessAsked = [](std::string_view text) { return text.empty(); };
    UI_Manager::Listen(this, "CheckDiceConfig", [this, autoPopUnlessAsked](std::string_view text) {
        CheckDiceActivity(autoPopUnlessAsked(text));
    });
    UI_Manager::Listen(this, "CheckLuckyChest", [this, autoPopUnlessAsked](std::string_view text) {
        CheckLuckyChestOpen(autoPopUnlessAsked(text));
    });
    UI_Manager::Listen(this, "CheckForgingConfig",
                       [this, autoPopUnlessAsked](std::string_view text) { CheckForging(autoPopUnlessAsked(text)); });
    // These two carry no text, so their checks run in full each time, and it is the flags and the
    // daily limit that stop a second advert.
    UI_Manager::Listen(this, "CheckmTotalPayData", [this] { CheckTotalPayNew(); });
    UI_Manager::Listen(this, "CheckToAutoPopGemCarnival", [this] { CheckToAutoPopCarnival(); });
}

void Page_PlayAutoPop::Update() {
    DoComeBackLogic();
}

// The entry.

void Page_PlayAutoPop::ActiconAdsShow() {
    // Time and frontier are read once here and handed to NewUserActionShow, which works with these
    // values although it runs 0.3 seconds later.
    const auto now = static_cast<uint64_t>(NowMs());
    const int stage = Frontier();
    Mailbox& mailbox = Running<Mailbox>();
    // The mark sits on the Mailbox and not on the page, so a page built anew while the mark is
    // still set does not start the adverts again.
    if (mailbox.isHavePopAD) return;
    mailbox.isHavePopAD = true;
    // Day 7 still takes the new player's path; from day 8 the slot queue runs at once, without the
    // delay.
    if (Running<TaskBook>().mCurDayIndex_ > kNewUserDays) return ActivityWindowPop();
    // This path does not touch the slot keys: its adverts are held back by the flags and by times
    // of their own.
    CallAfter(Seconds(kNewUserDelay), [this, now, stage] { NewUserActionShow(now, stage); });
}

// Goes through the slots in order, and the order is the priority: once kPopsPerRun adverts are
// counted, later slots are only tested. A slot passed over because of the count keeps its key open
// and can still pop in a later run that day.
void Page_PlayAutoPop::ActivityWindowPop() {
    if (*SessionFlags::IsUseTcp) {
        // The queue does not wait for it: the figure only goes into the turntable's advert.
        PlaneTcpOp::InitGemWheel([page = Handle<Page_PlayAutoPop>(this)](bool success, int price) {
            // The reply may come after the page is gone, hence the handle and the test. A failed
            // reply leaves the earlier figure in place.
            if (success && page) page->gemCount = price;
        });
    }
    Settings& settings = Settings::Current();
    const int64_t nowS = NowS();
    // Without a stored login the default is 1, one second into 1970, which is not today, so a
    // first run opens all the slots.
    const int stored = settings.GetInt(kLoginTimeKey, 1);
    // On the first run of a new day the login time moves on and each slot is opened again. Later
    // runs on that day skip this and find the slots as the earlier ones left them.
    if (!Calendar::IsOneDay(static_cast<uint64_t>(stored) * 1000, static_cast<uint64_t>(nowS) * 1000)) {
        settings.SetInt(kLoginTimeKey, static_cast<int32_t>(nowS));
        for (int slot = 0; slot < kSlots; ++slot) SetBool(SlotKey(slot), true);
    }
    int pops = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        const bool open = GetBool(SlotKey(slot), true);
        // Slot 4 has a step that comes before its test, and it runs even when the slot's key is
        // closed.
        if (slot == 4) {
            if (const auto offers = GetComponent<Page_PlayOfferButtons>()) offers->CheckDynamicOffer();
        }
        // Every test runs, whatever the key and the count: some do more than answer.
        const bool due = SlotTest(slot);
        // Slots 0 and 1 are exempt from the limit but still add to the count. If both pop and the
        // limit were 2, slots 2 to 14 would get nothing in this run.
        if (!open || !due || (slot >= 2 && pops >= kPopsPerRun)) continue;
        SlotAction(slot);
        // The key closes once the action has been called, not when a window appears. A window that
        // is dropped later by a guard still uses up the slot for the day.
        SetBool(SlotKey(slot), false);
        ++pops;
    }
}

// The numbers must match those in SlotAction, and they also go into the Settings keys, so a
// renumbered slot would take over the stored state of another. A component missing from the node
// makes its slots answer false instead of failing.
bool Page_PlayAutoPop::SlotTest(int slot) {
    const auto entry = GetComponent<Page_PlayEntryChecks>();
    const auto offers = GetComponent<Page_PlayOfferButtons>();
    const auto gifts = GetComponent<Page_PlayOfferPopUps>();
    switch (slot) {
        case 0:
            return entry && entry->CheckIsAutoPopComerSign(kPriority);
        case 1:
            return CheckIsDiceActivity(true);
        case 2:
            return CheckIsTotalPayNew();
        case 3:
            return CheckIsPersonalActicon();
        case 4:
            return offers && offers->CheckIsDynamicOffer();
        case 5:
            return CheckIsTrialYard();
        case 6:
            return CheckIsBattingMaster();
        case 7:
            return CheckIsExpedition();
        case 8:
            return CheckIsMasonryTurntable();
        case 9:
            return CheckIsToAutoPopCarnival();
        case 10:
            return CheckIsLuckyChestOpen(true);
        case 11:
            return CheckIsCheckForging(true);
        case 12:
            return entry && entry->CheckIsDailyGift();
        case 13:
            return gifts && gifts->CheckIsEquipSupply();
        case 14:
            return gifts && gifts->CheckIsLoginGiftAndPop();
        default:
            return false;
    }
}

// Uses the three components without testing them. That holds because ActivityWindowPop calls it
// only after SlotTest gave true for the same slot, which for those slots needs the component to be
// there. Any other caller has to test first.
void Page_PlayAutoPop::SlotAction(int slot) {
    const auto entry = GetComponent<Page_PlayEntryChecks>();
    const auto offers = GetComponent<Page_PlayOfferButtons>();
    const auto gifts = GetComponent<Page_PlayOfferPopUps>();
    switch (slot) {
        case 0:
            return entry->AutoPopComerSign(kPriority);
        case 1:
            return CheckDiceActivity(true);
        case 2:
            return CheckTotalPayNew();
        case 3:
            return PersonalActicon();
        case 4:
            return offers->AutoPopDynamicOffer();
        case 5:
            return TrialYard();
        case 6:
            return BattingMaster();
        case 7:
            return Expedition();
        case 8:
            return MasonryTurntable();
        case 9:
            return CheckToAutoPopCarnival();
        case 10:
            return CheckLuckyChestOpen(true);
        case 11:
            return CheckForging(true);
        case 12:
            return entry->CheckDailyGift();
        case 13:
            return gifts->CheckEquipSupply();
        case 14:
            return gifts->CheckLoginGiftAndPop();
        default:
            return;
    }
}

// Up to three windows for a new player, queued in this order: the seven-day window, the total-pay
// advert, the dice advert. Each raises its flag as it is queued, so a second call in the same
// session does not queue it twice.
void Page_PlayAutoPop::NewUserActionShow(uint64_t curTime, int stage) {
    const int showAll = RemoteInt("active_show_pic");
    HomePopFlags& flags = Flags();
    ActivityTips& tips = Tips();
    // The seven-day window is remembered by this mark and not by a date: it is offered again only
    // when the mark differs from the saved one.
    const auto dayMark = static_cast<int64_t>(Manager<LoginState>().mDayOverTIme_);
    const TutorialFlags& tutorials = Manager<TutorialFlags>();
    if (tips.mNewUser7DayTipsTime != dayMark && tutorials.mTalentTimeCollectTeachTag_ && !flags.isDialySignPoped &&
        !Manager<TutorialFlags>().mJustShowAFK_NewUser) {
        // Raised before the factory has its turn. If the guard then fails, the window is not
        // queued again while the flag stands, but the saved mark is untouched, so a later session
        // can offer it.
        flags.isDialySignPoped = true;
        Queue(kPriority, [page = Handle<Page_PlayAutoPop>(this), dayMark]() -> Handle<UI_WindowBase> {
            // Not over the offer to resume a battle, nor in a lesson: the week waits for another day's first visit.
            if (!page || !PageGuard(*page)) return {};
            const auto window = Open("UI_Novice7Days");
            Tips().mNewUser7DayTipsTime = dayMark;
            SaveAdverts();
            return window;
        });
    }
    // Compares with the time taken by ActiconAdsShow, not with the present moment. The daily tests
    // and the stored times below do use the present.
    const auto inWindow = [curTime](uint64_t start, uint64_t end, bool startIncluded) {
        return (startIncluded ? start <= curTime : start < curTime) && curTime < end;
    };
    const TimedOffers& offers = Running<TimedOffers>();
    // Shares isTotalPayShow with CheckTotalPayNew, so either path silences the other, while the
    // time of the last showing is kept apart. Needs stage 2 here, and stage 3 there.
    if (const auto& totalPay = offers.mNewUserTotalPayData;
        totalPay && inWindow(totalPay->starttime(), totalPay->endtime(), false) && stage > 1 && !flags.isTotalPayShow &&
        tutorials.mEquipItemTipsTag_ && (showAll == 2 || !ShownToday(tips.mNewUserTotalShowTime))) {
        flags.isTotalPayShow = true;
        AutoAdvWindownNoWait(Type::TypeOfferGiftTotalPay);
        tips.mNewUserTotalShowTime = NowMs();
        SaveAdverts();
    }
    // The dice advert below needs stage 3, although the same advert needs only stage 2 in
    // CheckIsDiceActivity.
    if (stage < 3) return;
    if (const auto& dice = offers.mNewUserDiceConfigData_;
        dice && inWindow(dice->diceactivitystarttime(), dice->diceactivityendtime(), true) &&
        !flags.isDiceActivityPoped && (showAll == 2 || !ShownToday(tips.mNewUserDiceShowTime))) {
        flags.isDiceActivityPoped = true;
        AutoAdvWindownNoWait(Type::TypeFlyingCheckers);
        tips.mNewUserDiceShowTime = NowMs();
        SaveAdverts();
    }
}

// The advert window.

void Page_PlayAutoPop::AutoAdvWindownNoWait(AdvActivityType type) {
    // The full guard is tested when the advert is queued; at its turn only a tutorial or a
    // vanished page stops it. The caller has marked the advert as shown by then, so one that is
    // dropped here is not tried again at once.
    if (!PageGuard(*this)) return;
    Queue(kPriority, [page = Handle<Page_PlayAutoPop>(this), type]() -> Handle<UI_WindowBase> {
        if (IsTutoring() || !page) return {};
        const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Adv_Activity>(kAdvertWindow);
        if (!window) return {};
        // The turntable's advert also passes on the figure of the last gem-wheel reply.
        if (type == Type::TypeMasonryTurntable) window->gemCount = page->gemCount;
        // Comes after gemCount is set, so the turntable's figure is already in the window while it
        // is set up.
        window->InitWithType(type);
        return window;
    });
}

// The guard is tested after the wait, inside AutoAdvWindownNoWait, so a tutorial that starts
// during these 1.2 seconds still holds the advert back.
void Page_PlayAutoPop::AutoAdvWindownWithType(AdvActivityType type) {
    CallAfter(Seconds(kWait), [this, type] { AutoAdvWindownNoWait(type); });
}

// The advert checks.

bool Page_PlayAutoPop::CheckIsDiceActivity(bool autoPop) const {
    const DiceBoard& dice = Manager<DiceBoard>();
    const int64_t now = NowS();
    const Wallet& wallet = Running<Wallet>();
    const bool hasDice = Running<Storage>().GetStorageItemByType(ItemType::eDice)->mCount_ >= 1;
    // All must hold: the activity runs, the daily limit allows it, the player can take part with
    // one die or at least 50 diamonds, the frontier is at stage 2 or later, and the flag is still
    // down. These times are in seconds, unlike the millisecond records that Runs takes.
    return dice.mDiceActivityStartTime_ <= now && now < dice.mDiceActivityEndTime_ &&
           DailyLimit(Tips().mAdvFlyingCheckersTime) && autoPop && (hasDice || wallet.DiamondCount() > 49) &&
           Frontier() >= 2 && !Flags().isDiceActivityPoped;
}

void Page_PlayAutoPop::CheckDiceActivity(bool autoPop) {
    // Tested again because the message listener comes here directly, without SlotTest. The other
    // actions do the same for their own callers.
    if (!CheckIsDiceActivity(autoPop)) return;
    Flags().isDiceActivityPoped = true;
    Tips().mAdvFlyingCheckersTime = NowMs();
    AutoAdvWindownWithType(Type::TypeFlyingCheckers);
    SaveAdverts();
}

bool Page_PlayAutoPop::CheckIsTotalPayNew() const {
    return RunsOpen(Running<TimedOffers>().mTotalPayData) && Frontier() > 2 && !Flags().isTotalPayShow &&
           DailyLimit(Tips().mAdvTotalPayTime);
}

void Page_PlayAutoPop::CheckTotalPayNew() {
    if (!CheckIsTotalPayNew()) return;
    Flags().isTotalPayShow = true;
    Tips().mAdvTotalPayTime = NowMs();
    AutoAdvWindownWithType(Type::TypeOfferGiftTotalPay);
    SaveAdverts();
}

bool Page_PlayAutoPop::CheckIsPersonalActicon() const {
    const HomePopFlags& flags = Flags();
    // isShowCustomGift overrides both the session flag and the daily limit, but not the running
    // time or the stage. PersonalActicon lowers it, so it forces one advert and not a series.
    return Runs(Running<TimedOffers>().mCustomGift_, false) && Frontier() > 2 &&
           ((!flags.isCustomGiftShow && DailyLimit(Tips().mAdvCustomTime)) || Flags().isShowCustomGift);
}

void Page_PlayAutoPop::PersonalActicon() {
    if (!CheckIsPersonalActicon()) return;
    Flags().isShowCustomGift = false;
    Flags().isCustomGiftShow = true;
    Tips().mAdvCustomTime = NowMs();
    AutoAdvWindownWithType(Type::TypeOfferGiftCustom);
    SaveAdverts();
}

bool Page_PlayAutoPop::CheckIsTrialYard() const {
    const auto& trial = Running<TimedOffers>().mTrialFieldConfig_;
    // Limited once per event and not per day: the start of the event last advertised is saved, and
    // an event with another start may pop again. With 5000 saved, an event that starts at 5000
    // stays quiet and one that starts at 9000 does not.
    return trial && Frontier() >= UnlockStages::UL_PlaneUpgrade && Runs(trial, false) && !Flags().isTrialFieldShow &&
           static_cast<int64_t>(trial->starttime()) != Tips().mAdvGroundMainTime;
}

void Page_PlayAutoPop::TrialYard() {
    if (!CheckIsTrialYard()) return;
    Flags().isTrialFieldShow = true;
    Tips().mAdvGroundMainTime = static_cast<int64_t>(Running<TimedOffers>().mTrialFieldConfig_->starttime());
    AutoAdvWindownWithType(Type::TypeProvingGroundMain);
    SaveAdverts();
}

bool Page_PlayAutoPop::CheckIsBattingMaster() const {
    const auto& pass = Running<TimedOffers>().mHitBallBattlePassConfig_;
    if (!Runs(pass, true) || Frontier() < UnlockStages::UL_PlaneUpgrade) return false;
    const HomePopFlags& flags = Flags();
    const int64_t season = Tips().mBattingMasterTime;
    // Zero means that no season is stored. With season 3 saved, a pass of season 3 counts as
    // advertised and one of season 4 does not, unless the session flag is up. isShowBallBattle
    // lets an advertised pass through once more.
    const bool advertised = flags.isBallBattleShow || (season != 0 && season == pass->battlepassseasion());
    return !(advertised && !Flags().isShowBallBattle);
}

void Page_PlayAutoPop::BattingMaster() {
    if (!CheckIsBattingMaster()) return;
    Flags().isShowBallBattle = false;
    Flags().isBallBattleShow = true;
    Tips().mBattingMasterTime = Running<TimedOffers>().mHitBallBattlePassConfig_->battlepassseasion();
    AutoAdvWindownWithType(Type::TypeBattingMaster);
    SaveAdverts();
}

bool Page_PlayAutoPop::CheckIsExpedition() const {
    if (Frontier() < TimedLogin::GetActivityUnlockLevel(kExpeditionActivity)) return false;
    const auto activity = Running<ActivitySchedule>().GetActivityByAcID(kExpeditionActivity);
    // Runs is false for a missing activity, so the start on the next line is read only when there
    // is one. Like the trial field, each start is advertised once.
    return Runs(activity, true) && !Flags().isExpeditionShow &&
           static_cast<int64_t>(activity->starttime()) != Tips().mAdvExpeditionMainTime;
}

void Page_PlayAutoPop::Expedition() {
    if (!CheckIsExpedition()) return;
    Flags().isExpeditionShow = true;
    const auto activity = Running<ActivitySchedule>().GetActivityByAcID(kExpeditionActivity);
    Tips().mAdvExpeditionMainTime = static_cast<int64_t>(activity->starttime());
    AutoAdvWindownWithType(Type::TypeExpeditionMain);
    SaveAdverts();
}

// Has neither a session flag nor a daily limit. In the queue the slot's key alone keeps this
// advert to one a day, so another caller would need a limit of its own.
bool Page_PlayAutoPop::CheckIsMasonryTurntable() const {
    return Runs(Running<TimedOffers>().mGemWheel_, true);
}

void Page_PlayAutoPop::MasonryTurntable() {
    if (!CheckIsMasonryTurntable()) return;
    AutoAdvWindownWithType(Type::TypeMasonryTurntable);
    SaveAdverts();
}

bool Page_PlayAutoPop::CheckIsToAutoPopCarnival() const {
    const TimedOffers& offers = Running<TimedOffers>();
    // The mark for this session sits in TimedOffers and not in HomePopFlags like most of the
    // others.
    return Frontier() >= 2 && offers.mGemCarnivalData && !Manager<BattleResult>().mFirstPlayBackTag &&
           RunsOpen(offers.mGemCarnivalData) && DailyLimit(Tips().mAdvConsumerRebateTime) &&
           !offers.mAutoPopGemCarnivalTag;
}

void Page_PlayAutoPop::CheckToAutoPopCarnival() {
    if (!CheckIsToAutoPopCarnival()) return;
    Running<TimedOffers>().mAutoPopGemCarnivalTag = true;
    Tips().mAdvConsumerRebateTime = NowMs();
    AutoAdvWindownWithType(Type::TypeConsumerRebate);
    SaveAdverts();
}

namespace {

/// The lucky chest's own conditions; the merge keeps its record in milliseconds.
bool LuckyChestRuns(bool needShowLuckyChest) {
    const auto& chest = Running<TimedOffers>().mLuckChestConfig_;
    if (!chest) return false;
    const int64_t now = NowMs();
    // A caller whose flag is already up gets false, whatever the times say.
    return chest->starttime() <= now && now < chest->endtime() && !Manager<BattleResult>().mFirstPlayBackTag &&
           !needShowLuckyChest && DailyLimit(Tips().mAdvLuckyChestTime);
}

bool LuckyChestReached(bool autoPop) {
    const int frontier = Frontier();
    // Stage 1 is enough from wave 50: stage 1 with 49 waves fails, with 50 it passes, and stage 2
    // passes with any number of waves.
    return autoPop && (frontier > 1 || (frontier == 1 && FrontierWave() > 49)) && !Flags().isLuckyChestPoped;
}

}  // namespace

// Reads the page's flag without changing it. The queue tests first and acts afterwards, and a
// change here would make the action's own test fail.
bool Page_PlayAutoPop::CheckIsLuckyChestOpen(bool autoPop) const {
    return LuckyChestRuns(IsNeedShowLuckyChest) && LuckyChestReached(autoPop);
}

void Page_PlayAutoPop::CheckLuckyChestOpen(bool autoPop) {
    // A second run on the same page finds the flag set, fails, and so clears it again.
    IsNeedShowLuckyChest = LuckyChestRuns(IsNeedShowLuckyChest);
    // The page's flag is kept even when the player has not got far enough, since it tells only
    // that the chest runs; the session flag and the time wait for a real pop.
    if (!IsNeedShowLuckyChest || !LuckyChestReached(autoPop)) return;
    Flags().isLuckyChestPoped = true;
    Tips().mAdvLuckyChestTime = NowMs();
    AutoAdvWindownWithType(Type::TypeLuckyChest);
    SaveAdverts();
}

// True while the activity runs and at least one item is not forged. An empty list gives false.
bool Page_PlayAutoPop::ForgingOpen() const {
    const int64_t now = NowS();
    const SpendingCounters& counters = Manager<SpendingCounters>();
    if (now < counters.mForgingActivityStartTime_ || now >= counters.mForgingActivityEndTime_) return false;
    const int items = static_cast<int>(Running<ForgingEnergy>().mForgingDatasList_.size());
    const int forged = Manager<ForgingProgress>().mForgedIndex;
    // Item n has bit n - 1. With three items, a value of 3 has items 1 and 2 forged, so item 3
    // keeps it open; a value of 7 closes it. The limit of 31 keeps the shift within the positive
    // bits of an int.
    for (int item = 1; item <= items && item <= 31; ++item) {
        if ((forged & (1 << (item - 1))) == 0) return true;
    }
    return false;
}

// Not a plain test: with the progress full and its reward not yet taken, it queues the advert
// itself. Calling it once more therefore matters, and the queue calls it even when the slot's key
// is closed.
bool Page_PlayAutoPop::CheckIsCheckForging(bool autoPop) {
    const int64_t now = NowS();
    const SpendingCounters& counters = Manager<SpendingCounters>();
    if (now < counters.mForgingActivityStartTime_ || now >= counters.mForgingActivityEndTime_) return false;
    const bool open = ForgingOpen();
    const ForgingProgress& progress = Manager<ForgingProgress>();
    HomePopFlags& flags = Flags();
    // Full means a progress of at least 100 with no entry of 100 among the rewards. The session
    // flag keeps this from repeating on each call.
    const bool full = progress.mCurrentForgingProgress >= kForgingFull &&
                      std::ranges::count(progress.mForgingProgressReward, kForgingFull) == 0 && !flags.isForgingPoped;
    if (open && full) {
        // Not a pop of the queue, and the daily memory is left alone.
        flags.isForgingPoped = true;
        AutoAdvWindownWithType(Type::TypeForgingActivities);
    }
    const int frontier = Frontier();
    // flags is a reference, so the flag raised just above makes this false, and the caller does
    // not queue a second advert. Stage 2 is enough from wave 30.
    return autoPop && open && (frontier > 2 || (frontier == 2 && FrontierWave() > 29)) && !flags.isForgingPoped &&
           DailyLimit(Tips().mAdvForgingActTime);
}

void Page_PlayAutoPop::CheckForging(bool autoPop) {
    if (!CheckIsCheckForging(autoPop)) return;
    Flags().isForgingPoped = true;
    Tips().mAdvForgingActTime = NowMs();
    AutoAdvWindownWithType(Type::TypeForgingActivities);
    SaveAdverts();
}

// Entries that no flow of the page calls.

void Page_PlayAutoPop::AutoPopDiceActivity() {
    WaitAndQueue(*this, kPriority, [page = Handle<Page_PlayAutoPop>(this)]() -> Handle<UI_WindowBase> {
        const auto windows = UI_Manager::GetInstance();
        // The flag is tested and raised when the turn comes, not when queued, because another path
        // may have shown the dice in the meantime. If a condition fails, the flag stays down and
        // the dice can still pop by another way.
        if (Flags().isDiceActivityPoped || IsTutoring() || !page || !RewardWindowsClear() ||
            windows->GetWindow("UI_ComeBack_Fighter", UILayer::kPopUp))
            return {};
        Flags().isDiceActivityPoped = true;
        return UI_FlyingCheckers::Open();
    });
}

void Page_PlayAutoPop::AutoPopCarnival() {
    if (!Manager<SessionFlags>().mFirstGoToMainMenuTag) return;
    WaitAndQueue(*this, kPriority, [] { return Open("UI_Consumer_Rebate"); });
}

// Clears the saved times in memory and does not save them. For mBattingMasterTime, which holds a
// season, zero means none. Session flags, slot keys and the new player's times stay, so an advert
// already marked in this session remains held back.
void Page_PlayAutoPop::testActionPopShow() {
    ActivityTips& tips = Tips();
    for (int64_t* time : {&tips.mAdvFlyingCheckersTime, &tips.mAdvLuckyChestTime, &tips.mAdvForgingActTime,
                          &tips.mAdvTotalPayTime, &tips.mAdvCustomTime, &tips.mBattingMasterTime,
                          &tips.mAdvConsumerRebateTime, &tips.mAdvGroundMainTime, &tips.mAdvExpeditionMainTime})
        *time = 0;
}

// The returning player.

void Page_PlayAutoPop::CheckComeBack() {
    if (!Manager<SessionFlags>().mFirstGoToMainMenuTag) return;
    const PlayerHistory& history = Manager<PlayerHistory>();
    // Acts at a count of 2, or at 0 with the tag set. ComeBackWindow adds one each time, so after
    // the first gift the count is 1 and nothing opens at that count.
    if (!(history.mComeBackStateNum_ == 2 || (history.mComeBackStateNum_ == 0 && history.mComeBackTag_))) return;
    CallAfter(Seconds(kWait), [this] {
        // Tested after the wait and again at the window's turn, as a tutorial can begin or a
        // reward window open in between.
        if (IsTutoring() || !GetNode().IsActive()) return;
        Queue(kPriority, [page = Handle<Page_PlayAutoPop>(this)]() -> Handle<UI_WindowBase> {
            if (IsTutoring() || !page || !RewardWindowsClear()) return {};
            page->ComeBackWindow();
            // What it opens is not the queue's: the next entry need not wait for it.
            return {};
        });
    });
}

namespace {

// Gives back the window even though it may be empty; the tag is set only on one that did open.
Handle<UI_WindowBase> OpenWithComeBackTag(std::string_view name) {
    const auto window = Open(name);
    if (window) fighter_packs::SetComeBackTag(Handle<Node>(&window->GetNode()));
    return window;
}

/// The gift of gems and epic keys: 0 the smaller, 1 the larger.
bool OpenChestKeyGift(int type) {
    const auto window = Open(UI_ComeBack_ChestKey::NAME);
    if (const auto gift = window ? window->GetComponent<UI_ComeBack_ChestKey>() : nullptr) gift->SetComeBackType(type);
    return static_cast<bool>(window);
}

void InitWithKAC(const Handle<UI_WindowBase>& window, std::string_view name) {
    first_pay::InitOpened(window, false, false);
}

}  // namespace

// Chooses the gift by length of absence, payment, progress and owned planes, with count 0 for the
// first gift and 2 for the second. Some combinations open nothing, but the count still rises and
// is saved.
void Page_PlayAutoPop::ComeBackWindow() {
    PlayerHistory& history = Manager<PlayerHistory>();
    const Roster& roster = Running<Roster>();
    const int state = history.mComeBackStateNum_;
    using enum PlayerHistory::ComeBackType;
    switch (history.mComeBackType_) {
        case eSevenToThirtyDays:
            if (state == 0 && OpenChestKeyGift(0)) analytics::TrackEvent("back_keysgift300");
            break;
        case eMoreThanFourtyDays: {
            const int frontier = Frontier();
            // Stage 2 with 30 waves cleared, or any later stage. Asked only of players who have
            // not paid.
            const bool reached = frontier > 2 || (frontier == 2 && FrontierWave() > 29);
            if (Manager<FailureOffer>().mIsPayPlayer_) {
                if (state == 0 && !Manager<MonthCards>().IsDiscountCardVip()) {
                    Open("UI_LoyaltyCard");
                    analytics::TrackOwnEvent("back_monthlycard");
                } else if (state == 2) {
                    // Dark first, while that plane is missing. With Darkblade owned, a missing
                    // Grey brings the Grey pack, and a player who has both gets LegendReappear.
                    if (!roster.IsPlaneGot(PlaneType::PlaneDarkblade)) {
                        OpenWithComeBackTag("UI_OfferGift_FighterPack_Dark");
                        analytics::TrackOwnEvent("back_darkblade");
                    } else if (roster.IsPlaneGot(PlaneType::PlaneGrey)) {
                        OpenWithComeBackTag("UI_OfferGift_LegendReappear");
                        analytics::TrackOwnEvent("back_airdrop");
                    } else {
                        OpenWithComeBackTag("UI_OfferGift_FighterPack");
                        analytics::TrackOwnEvent("back_grey");
                    }
                    SaveComeBackSupply(2);
                }
            } else if (reached) {
                if (state == 0) {
                    OpenChestKeyGift(1);
                    analytics::TrackOwnEvent("back_keysgift");
                } else if (state == 2 && roster.IsPlaneGot(PlaneType::PlaneGold)) {
                    OfferFirstPayGift();
                } else if (state == 2) {
                    Open("UI_ComeBack_GlodFighter");
                    SaveComeBackSupply(1);
                    analytics::TrackEvent("bcak_goldgift");
                }
            } else {
                // The first of the gift planes that is not owned yet.
                for (const int plane : {2, 3, 4, 5}) {
                    // An id with no plane data is passed over like an owned plane. With 2 owned
                    // and 3 known but not owned, the loop stops at 3; if none is left, no window
                    // opens. This branch does not look at the count.
                    if (!roster.mAllPlaneDataDic_.TryGet(plane) || roster.IsPlaneGot(PlaneType(plane))) continue;
                    Open("UI_ComeBack_Fighter");
                    analytics::TrackOwnEvent("back_planegift");
                    break;
                }
            }
            break;
        }
        default:
            break;
    }
    // Moves on whatever was opened, so the same gift is not offered twice: 0 becomes 1, and 2
    // becomes 3, which CheckComeBack no longer accepts.
    ++history.mComeBackStateNum_;
    SaveSection(ArchiveSection::eOtherInfo);
    if (*SessionFlags::IsUseTcp) PlaneTcpOp::UploadComeBackData();
}

// False without a special gift in the payment data, or when no window belongs to the equipment
// tag. The supply's half hour starts only when neither stops it.
bool Page_PlayAutoPop::OfferFirstPayGift() {
    const auto& payment = Running<Purchases>().mPaymentKAC_;
    if (!payment || !payment->has_specialgift()) return false;
    Manager<PersonFields>().IsHaveShowSpecialKAC = true;
    if (*SessionFlags::IsUseTcp) PlaneTcpOp::UpdateTeachVars();
    const std::string_view name = first_pay::WindowOf(Running<EquipmentBag>().mFirstPayGiftEquipTag_);
    if (name.empty()) return false;
    InitWithKAC(Open(name), name);
    SaveComeBackSupply(1);
    return true;
}

// A tag other than 0 means that a supply is running; 1 and 2 tell which gift began it. Another
// call replaces the tag and starts the half hour afresh.
void Page_PlayAutoPop::SaveComeBackSupply(int tag) {
    SupplyOffers& supply = Manager<SupplyOffers>();
    supply.mComeBackSupplyTag_ = tag;
    supply.mComeBackSupplyTime_ = NowS();
    SaveSection(ArchiveSection::eSupply);
}

void Page_PlayAutoPop::DoComeBackLogic() {
    mComeBackUpdateInterval_ += Time::Delta();
    // Does its work about once a second, not on each frame; the rest beyond one second is dropped,
    // which is enough for a clock that shows whole seconds. The time left comes from the stored
    // start, so it does not drift.
    if (mComeBackUpdateInterval_ <= 1.f) return;
    mComeBackUpdateInterval_ = 0.f;
    SupplyOffers& supply = Manager<SupplyOffers>();
    if (supply.mComeBackSupplyTag_ == 0) return SetShown(Btn_ComeBack, false);
    const auto passed = static_cast<int32_t>(NowS() - supply.mComeBackSupplyTime_);
    // With 1799 seconds passed, one second is still shown; at 1800 the supply ends.
    if (passed < kComeBackSupplySeconds) {
        if (Text_EndTime_ComeBack)
            Text_EndTime_ComeBack->SetText(Calendar::FormatTimeMS(kComeBackSupplySeconds - passed));
        SetShown(Btn_ComeBack, true);
        return;
    }
    // The tag is cleared and saved once; the next pass finds 0 and leaves early, without saving
    // again.
    supply.mComeBackSupplyTag_ = 0;
    SaveSection(ArchiveSection::eSupply);
    SetShown(Btn_ComeBack, false);
}

// The interrupted battle.

void Page_PlayAutoPop::CheckToResumeBattle() {
    SavedBattle& saved = Manager<SavedBattle>();
    if (!saved.mInBattleTag_) {
        if (*SessionFlags::IsUseTcp) PlaneTcpOp::ResetGameStatus();
        return;
    }
    const CurrentBattle& battle = Manager<CurrentBattle>();
    const auto bundles = AssetBundleManager::GetInstance();
    bool resumable = false;
    // Health above zero or the mark of a battle saved at its start can be resumed; zero and other
    // negative values cannot.
    if (saved.mPlayerHp_ > 0 || saved.mPlayerHp_ == kSavedAtStartHp) {
        if (!battle.IsMode(GameModeType::eEndlessMode)) {
            const auto stage = Running<StageCatalogue>().GetStageData(battle.mCurrentStageIndex_);
            // The stage must exist in the catalogue and its bundle must be available, so that the
            // offer does not lead to a stage that cannot be loaded.
            resumable = stage && bundles && bundles->IsStageAvailable(stage->mIndex_);
        } else {
            resumable = bundles && bundles->IsEndlessStageAvailable(0);
        }
    }
    if (!resumable) return saved.LetGoUntold();
    // Raised before the window is queued, so the offer already counts as pending while it waits
    // its turn.
    SetResumeWindowExist(true);
    DelayToPopResume();
}

void Page_PlayAutoPop::DelayToPopResume() {
    Queue(
        kPriority,
        [page = Handle<Page_PlayAutoPop>(this)]() -> Handle<UI_WindowBase> {
            // The offer cannot be made at this point, so the saved battle is let go in the same
            // way as one that cannot be resumed.
            if (IsTutoring() || !page) {
                Manager<SavedBattle>().LetGoUntold();
                return {};
            }
            if (const auto window = Open("UI_ResumeGame")) {
                // The window can outlive the page, so the callback holds a handle and tests it.
                // Lowering the flag here ends the pending state once the window is destroyed.
                window->OnDestroyCallBack.Add([page] {
                    if (page) page->SetResumeWindowExist(false);
                });
            }
            return {};
        },
        kResumeDelay);
}

void Page_PlayAutoPop::SetResumeWindowExist(bool exists) {
    // The page's own announcements read it too.
    isResumeWindowExist = exists;
}

// Settings.

void Page_PlayAutoPop::SetBool(const std::string& key, bool value) {
    Settings::Current().SetInt(key, value ? 1 : 0);
}

bool Page_PlayAutoPop::GetBool(const std::string& key, bool defaultValue) {
    // Only a stored 1 reads as true; the default is turned into 1 or 0 first, so that it passes
    // through the same test.
    return Settings::Current().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void Page_PlayAutoPop::ShowLog(std::string_view text) const {
    Log::Info(Format("[ {0}:]{1}", NAME, text));
}

REGISTER_CLASS(Page_PlayAutoPop, Component);
