// What each of the play page's buttons does. Most open a window of another feature, and an offer's button that is
// tapped after its offer has ended hides itself instead.

#include "data/Edition.h"
#include "data/hangar/HangarTypes.h"
#include "framework/localization/Localizer.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/ending/FailureOffer.h"
#include "game/offers/BehaviourOffers.h"
#include "game/offers/GiftOffers.h"
#include "game/offers/HomePopFlags.h"
#include "game/offers/PiggyBank.h"
#include "game/offers/SupplyOffers.h"
#include "game/payments/PaymentHistory.h"
#include "game/payments/Purchases.h"
#include "game/session/ActivityTips.h"
#include "game/session/Calendar.h"
#include "game/session/MenuMarks.h"
#include "game/session/RemoteSettings.h"
#include "game/session/SessionFlags.h"
#include "game/session/SocialAccount.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/outlets/RemoteValues.h"
#include "game/state/rewards/SeasonPass.h"
#include "game/sync/DailyAllowances.h"
#include "game/sync/LoginNotes.h"
#include "game/sync/PersonFields.h"
#include "game/sync/PersonMerge.h"
#include "game/sync/TaskBook.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "net/http/NetManager.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/common/Draws.pb.h"
#include "protocol/common/Offers.pb.h"
#include "services/sdk/KeloSdk.h"
#include "ui/activities/hub/UI_Exciting_Activities.h"
#include "ui/draws/UI_GemWheel.h"
#include "ui/menu/home/Page_PlayEntryChecks.h"
#include "ui/menu/home/Page_PlayOfferButtons.h"
#include "ui/menu/play/Page_PlaySAComponent.h"
#include "ui/menu/play/PlayPageLinks.h"
#include "ui/menu/play/PlayPageWindows.h"
#include "ui/menu/vip/UI_DynamicOffer.h"
#include "ui/shop/offers/FighterPacks.h"
#include "ui/shop/offers/FirstPayGifts.h"
#include "ui/shop/offers/UI_OfferGift_YouNeed.h"
#include "ui/shop/offers/UpgradeMaterialOffers.h"

namespace {

// Wires the play page's buttons and decides, at the tap, whether what a button offers still
// stands. InitBtnListener runs first and sets the opening visibility as well as the handlers; most
// handlers are short lambdas, while the comeback, first payment, holiday and token buttons have
// methods of their own. Offer data is read from shared managers or from the Page_PlayOfferButtons
// and Page_PlayEntryChecks components on the same node, and may be null. Times come in two units:
// records with a start and an end are compared in milliseconds, packs with a start and a length in
// seconds.
constexpr int kOutOfSeasonTip = 109;
/// The daily activities show from the frontier after this one.
constexpr int kDailyActivitiesShownAbove = 2;
constexpr int64_t kDaySeconds = 86400;
constexpr int64_t kDayMillis = kDaySeconds * 1000;
constexpr int64_t kLevelPackSeconds = 7200;
/// The tabs of the activity hub that three buttons open.
constexpr int kDailyRewardTab = 6;
constexpr int kLoyaltyCardTab = 1;
constexpr int kLevelFundTab = 5;

// A button that the page's layout lacks is skipped, so the callers need no null test of their own.
// The owner is handed to the event along with the action.
void Click(const Handle<Button>& button, Component* owner, std::function<void()> action) {
    if (button) button->OnClick.Add(owner, std::move(action));
}

int64_t NowSeconds() {
    return Calendar::GetTimeStamp(false);
}

bool Owns(PlaneType plane) {
    return Running<Roster>().IsPlaneGot(plane);
}

/// A pack that runs for a while from the moment that it was offered, in Unix seconds.
bool IsPackRunning(int index, int64_t start, int64_t seconds) {
    const int64_t now = NowSeconds();
    // An index or start of zero means that no pack was offered. The end is left out: a level pack
    // started at 1000 runs through 8199 and is over at 8200.
    return index > 0 && start > 0 && start <= now && now < start + seconds;
}

bool HasSpecialGift() {
    const auto& payment = Running<Purchases>().mPaymentKAC_;
    return payment && payment->has_specialgift();
}

}  // namespace

// Both bounds and the clock are in milliseconds, and the end is left out: for 5000 to 8000 the
// offer is open at 5000 and at 7999, and closed at 8000. Passing seconds here would make a current
// offer look long over.
bool Page_PlaySAComponent::IsOpenFor(int64_t startMillis, int64_t endMillis) {
    const int64_t now = Calendar::GetTimeStamp(true);
    return startMillis <= now && now < endMillis;
}

void Page_PlaySAComponent::OpenExcitingActivities(int tab) {
    UI_Manager::GetInstance()->ResetWindowsSortingOder(0);
    UI_Exciting_Activities::OpenAt(tab, false);
}

void Page_PlaySAComponent::InitBtnListener() {
    // Read once for the whole setup, so the visibility that depends on it stays as of this call
    // even if the player advances later.
    const int frontier = Running<PlayerProgress>().mAchieveStage_;
    // These three start hidden. The VIP and legend buttons still get their handlers below, so
    // showing them later is enough to make them work.
    Btn_Vip.SetActive(false);
    Btn_LegendReappear.SetActive(false);
    Btn_AllBilling.SetActive(false);
    First_DoubleReward.SetActive(!Manager<DailyAllowances>().mEveryDayFirstPlayStage_);
    Btn_WonderfulActivity.SetActive(frontier > 0);

    Click(Btn_StartGame, this, [this] { OnStartGameClicked(); });
    Click(Btn_HomeEvent, this, [this] { OnHomeEventClicked(); });
    RefreshHomeLandUI();
    // At frontier 2 the button is hidden and gets no handler; at 3 it is shown and wired. Showing
    // it from elsewhere without this branch would leave it dead.
    if (frontier > kDailyActivitiesShownAbove) {
        Btn_DailyActivities.SetActive(true);
        Click(Btn_DailyActivities, this, [this] { EnterActivityPage(); });
    } else {
        Btn_DailyActivities.SetActive(false);
    }
    Click(Btn_StartGround, this, [this] { StartHonorRoad(); });
    Click(Btn_ContactUs, this, [this] { OpenContactUs(); });
    Click(Btn_Handbook, this, [] { OpenPopUp("UI_Handbook"); });
    Click(Btn_TimingLogin, this, [] { OpenPopUp("UI_TimingLogin"); });
    Click(Btn_MopUp, this, [] { OpenPopUp("UI_MopUp"); });
    Click(Btn_FormationCruise, this, [] { OpenPopUp("UI_FormationCruise"); });
    Click(Btn_TimeReward, this, [] { OpenPopUp("UI_TimeReward"); });
    Click(Bg_Token, this, [this] { OnTokenClicked(); });
    // The window opens from the server's answer, not from the tap. The answer is merged first, so
    // the daily values are up to date by the time the window is built; a failure shows a tip and
    // opens nothing.
    Click(Btn_Task, this, [] {
        PlaneTcpOp::GetAllDailyTaskStatus([](bool success, std::shared_ptr<PlaneTcp::DailyRestVars> vars) {
            if (!success) return (void)Running<Tips>().ShowTips(Tips::kSilentTip);
            Running<PersonMerge>().CheckDailyResetVars(vars.get());
            // A second tap before the answer asks again; its answer finds the window open and opens no second one,
            // whose buttons would claim again what the first has claimed.
            if (!UI_Manager::GetInstance()->IsWindowExist("UI_Task_Popup")) OpenPopUp("UI_Task_Popup");
        });
    });
    Click(Btn_DailyReward, this, [this] {
        // During the new-user week a tap does nothing here, though the button keeps its handler
        // and works again once the flag is cleared.
        if (!Manager<PersonFields>().mIsNewUser7Day) OpenExcitingActivities(kDailyRewardTab);
    });
    Click(Btn_LoyaltyCard, this, [this] { OpenExcitingActivities(kLoyaltyCardTab); });
    Click(Btn_LevelUpFund, this, [this] { OpenExcitingActivities(kLevelFundTab); });
    Click(Btn_WonderfulActivity, this, [] {
        UI_Manager::GetInstance()->ResetWindowsSortingOder(0);
        OpenPopUp("UI_Exciting_Activities");
        analytics::TrackOwnEvent("click_activity_button");
    });
    Click(Btn_Vip, this, [] { OpenPopUp("UI_Vip"); });
    Click(Btn_YouNeed, this, [] {
        const SupplyOffers& supply = Manager<SupplyOffers>();
        // Both the type and the equipment list must be there before a window is made. Type 1 then
        // shows the blue supply, and any higher type the purple one.
        if (supply.mEquipSupplyType_ < 1 || supply.mSupplyEquipments_.empty()) return;
        const auto window = UI_OfferGift_YouNeed::Open();
        if (!window) return;
        if (supply.mEquipSupplyType_ == 1) {
            window->ShowBlueEquipSupply();
        } else {
            window->ShowPurpleEquipSupply();
        }
    });
    Click(Btn_Material_Equip, this, [this] {
        // The offer's type is read at the tap, not at setup, so an offer that has ended since then
        // hides the button instead of opening an empty window.
        if (Manager<SupplyOffers>().mEquipMTSupplyType_ == GoodType::eNone) return Btn_Material_Equip.SetActive(false);
        const SupplyOffers& supply = Manager<SupplyOffers>();
        if (const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_OfferGift_UpgradeMaterial_Equip>(
                UI_OfferGift_UpgradeMaterial_Equip::kName))
            window->InitWithData(supply.mEquipMTSupplyType_, supply.mEquipMTSupplyLv_, false);
    });
    Click(Btn_Material_Plane, this, [this] {
        if (Manager<GiftOffers>().mPlaneGiftType_ == GiftType::eGt_none) return Btn_Material_Plane.SetActive(false);
        UI_OfferGift_UpgradeMaterial_Plane::Open(Running<Roster>().GetPlayerPlaneData(),
                                                 Manager<GiftOffers>().mPlaneGiftType_);
    });
    Click(Btn_ComeBack, this, [this] { OnComeBackClicked(); });
    Click(Btn_FirstPayment, this, [this] { OnFirstPaymentClicked(); });
    Click(Btn_Mail, this, [this] {
        // Mail and settings make the same menu call as the unfold button and the menu's backdrop,
        // and make it before their window opens.
        OprateNormalBtnMenu();
        OpenPopUp("UI_Mail");
    });
    Click(Btn_Set, this, [this] {
        OprateNormalBtnMenu();
        OpenPopUp("UI_Setting");
    });
    Click(Btn_Unfold, this, [this] { OprateNormalBtnMenu(); });
    if (Bg_SettingMenu) {
        if (const auto touch = Bg_SettingMenu->GetComponent<UI_EventExtend>())
            touch->OnClick.Add(this, [this](const PointerEvent&) { OprateNormalBtnMenu(); });
    }
    InitSocialLinks();
    Click(Btn_LegendReappear, this, [] { OpenPopUp("UI_OfferGift_LegendReappear"); });
    Click(Btn_FighterPack, this, [this] {
        OpenPopUp("UI_OfferGift_FighterPack_All");
        // A reference into MenuMarks, so the assignment below changes the shared mark. The first
        // tap sets and saves it and hides the hint; later taps stop at the test and save nothing.
        bool& shown = Manager<MenuMarks>().mIsShowAllFighterPackTips_;
        if (shown) return;
        shown = true;
        SaveSection(ArchiveSection::eOtherInfo);
        Mark_Hint_FighterPack.SetActive(false);
    });
    Click(Btn_LimitedTimeFighterPack, this, [this] {
        // The offer lasts one day from the stored time, in seconds. After that a tap hides the
        // button, clears the update flag and has the offers component check its packs again.
        if (NowSeconds() < Manager<BehaviourOffers>().mShowRemotePlaneGiftTime_ + kDaySeconds)
            return (void)OpenPopUp("UI_OfferGift_FighterPack_LimitOff");
        Btn_LimitedTimeFighterPack.SetActive(false);
        if (const auto offers = GetNode().GetComponent<Page_PlayOfferButtons>()) {
            offers->updateLimitOffFighterPackTag = false;
            offers->CheckSuperValueAndFighterPack();
        }
    });
    Click(Btn_GemWheel, this, [this] {
        // A missing record is treated like an ended one: both hide the button. The click is
        // tracked in either case, because the event comes after the branch.
        const auto& wheel = Running<TimedOffers>().mGemWheel_;
        if (wheel && IsOpenFor(static_cast<int64_t>(wheel->starttime()), static_cast<int64_t>(wheel->endtime()))) {
            // The first spin must show what the server will take: the price comes first.
            UI_GemWheel::AskPriceAndOpen();
        } else {
            Btn_GemWheel.SetActive(false);
        }
        analytics::TrackEvent("gemTurnTable", "text,Gemturntable_click");
    });
    Click(Btn_CustomGift, this, [this] {
        const auto offers = GetNode().GetComponent<Page_PlayOfferButtons>();
        // Taken afresh at each tap, since the component may replace or drop its data while the
        // page is open. Without the component or the data the tap does nothing.
        const auto gift = offers ? offers->mCustomGiftData : nullptr;
        if (!gift) return;
        if (!IsOpenFor(static_cast<int64_t>(gift->starttime()), static_cast<int64_t>(gift->endtime())))
            return Btn_CustomGift.SetActive(false);
        OpenPopUp("UI_OfferGift_Custom");
        bool& marked = Manager<HomePopFlags>().mCustomGiftBtnMarkTag_;
        // This mark runs the other way from the dynamic offer's: here true is the state that a tap
        // clears, while there true means already tapped. The check afterwards lets the offers
        // component bring the button in line with the cleared mark.
        if (marked || (Mark_Hint_CustomGift && Mark_Hint_CustomGift->IsActive())) {
            marked = false;
            offers->CheckCustomGift();
        }
    });
    Click(Btn_DynamicOffer, this, [this] {
        const auto offers = GetNode().GetComponent<Page_PlayOfferButtons>();
        const auto offer = offers ? offers->mDynamicOfferData : nullptr;
        if (!offer) return;
        // An ended offer also clears the update flag on the component, beyond hiding the button as
        // the custom gift does.
        if (!IsOpenFor(static_cast<int64_t>(offer->starttime()), static_cast<int64_t>(offer->endtime()))) {
            Btn_DynamicOffer.SetActive(false);
            offers->updateDynamicOfferTag = false;
            return;
        }
        // The window needs a known charge point for the offer's pay id. Without one nothing opens,
        // yet the tap still counts as seen and the hint below is hidden.
        if (Running<Purchases>().mChargePointInfos_.contains(static_cast<int>(offer->payid()))) {
            if (const auto window = OpenPopUp("UI_DynamicOffer"))
                if (const auto shown = window->GetComponent<UI_DynamicOffer>()) shown->InitWithData(offer);
            offers->hasPopUpDynamicOffer = true;
        }
        bool& marked = Manager<HomePopFlags>().mDynamicOfferBtnMarkTag_;
        if (marked) return;
        marked = true;
        Mark_Hint_DynamicOffer.SetActive(false);
    });
    Click(Btn_LootEpic, this, [this] {
        const auto offers = GetNode().GetComponent<Page_PlayOfferButtons>();
        const auto lotto = offers ? offers->mEpicLottoData : nullptr;
        if (!lotto) return;
        if (IsOpenFor(static_cast<int64_t>(lotto->starttime()), static_cast<int64_t>(lotto->endtime()))) {
            OpenPopUp("UI_OfferGift_LootEpic");
        } else {
            Btn_LootEpic.SetActive(false);
        }
        analytics::TrackEvent("Epictreasure", "text,Epictreasure_click");
    });
    Click(Btn_TotalPay, this, [this] {
        const auto offers = GetNode().GetComponent<Page_PlayOfferButtons>();
        // In the new-user week the data comes from TimedOffers and needs no offers component;
        // otherwise it comes from the component, and is null when the page has none.
        const auto offer = Manager<PersonFields>().mIsNewUser7Day ? Running<TimedOffers>().mNewUserTotalPayData
                           : offers                               ? offers->mTotalPayData
                                                                  : nullptr;
        if (!offer) return;
        if (!IsOpenFor(static_cast<int64_t>(offer->starttime()), static_cast<int64_t>(offer->endtime())))
            return Btn_TotalPay.SetActive(false);
        OpenPopUp("UI_OfferGift_TotalPay_New");
    });
    // The number picks the row in OnHolidayClicked's table and is also cast to HolidayKind, so
    // these three calls, the table and the enum must keep one order.
    Click(Btn_Holiday_Christmas, this, [this] { OnHolidayClicked(0); });
    Click(Btn_Holiday_ChineseNewYear, this, [this] { OnHolidayClicked(1); });
    Click(Btn_Holiday_FirstBirthday, this, [this] { OnHolidayClicked(2); });
    if (Btn_Novice7Days) {
        const TutorialFlags& flags = Manager<TutorialFlags>();
        // New users see it once NewUserPopShow has set mNoviceTaskUnlock; others see it when the
        // equipment menu is open and the day index is at most 7. The handler is added even while
        // the button is hidden, so NewUserPopShow has just to activate it.
        const bool shown = Manager<PersonFields>().mIsNewUser7Day
                               ? flags.mTalentTimeCollectTeachTag_ && Manager<ActivityTips>().mNoviceTaskUnlock
                               : flags.mEquipMenuOpenTag_ && Running<TaskBook>().mCurDayIndex_ <= 7;
        Btn_Novice7Days.SetActive(shown);
        Click(Btn_Novice7Days, this, [] { OpenPopUp("UI_Novice7Days"); });
    }
    Click(Btn_DailyLimitedPack, this, [] { OpenPopUp("UI_OfferGift_FlashSale"); });
    Click(Btn_OfferGift_BoostPack, this, [this] {
        const FailureOffer& offer = Manager<FailureOffer>();
        // The three packs below share this pattern: the stored index and start time are checked at
        // the tap, and a pack that has run out hides its button. The level pack lasts 7200
        // seconds, the other two a day.
        if (IsPackRunning(offer.mCurStageFailedGiftIndex_, offer.mCurStageFailedGiftStartTime_, kDaySeconds))
            return (void)OpenPopUp("UI_OfferGift_BoostPack");
        Btn_OfferGift_BoostPack.SetActive(false);
    });
    Click(Btn_OfferGift_LevelPack, this, [this] {
        const GiftOffers& gifts = Manager<GiftOffers>();
        if (IsPackRunning(gifts.mCurlevelGiftIndex_, gifts.mCurlevelGiftStartTime_, kLevelPackSeconds))
            return (void)OpenPopUp("UI_OfferGift_LevelPack");
        Btn_OfferGift_LevelPack.SetActive(false);
    });
    Click(Btn_OfferGift_LoginPack, this, [this] {
        const GiftOffers& gifts = Manager<GiftOffers>();
        if (IsPackRunning(gifts.mCurLoginGiftIndex_, gifts.mCurLoginGiftStartTime_, kDaySeconds))
            return (void)OpenPopUp("UI_OfferGift_LoginPack");
        Btn_OfferGift_LoginPack.SetActive(false);
    });
    Click(Btn_OfferGift_PiggyBank, this, [] {
        if (Manager<PiggyBank>().mPiggyBankData_) OpenPopUp("UI_PiggyBank");
    });
    RegisterRefreshGroups();
}

// Works through the comeback supply by its tag and by the planes already owned. Tag 2 always ends
// in a window. Tag 1 may find nothing left to offer, and then falls through to the end, where the
// tag is reset and the button hidden.
void Page_PlaySAComponent::OnComeBackClicked() {
    // A reference, so the reset at the end writes straight into SupplyOffers before the section is
    // saved.
    int& tag = Manager<SupplyOffers>().mComeBackSupplyTag_;
    const auto openComeBack = [](std::string_view window) { fighter_packs::SetComeBackTag(OpenPopUp(window)); };
    if (tag == 2) {
        // The order of the tests matters: without Darkblade its own pack comes first, whatever
        // else is owned. With Darkblade and Grey the legend window opens, and with Darkblade alone
        // the general fighter pack.
        if (!Owns(PlaneType::PlaneDarkblade)) return openComeBack("UI_OfferGift_FighterPack_Dark");
        if (Owns(PlaneType::PlaneGrey)) return openComeBack("UI_OfferGift_LegendReappear");
        return openComeBack("UI_OfferGift_FighterPack");
    }
    if (tag == 1) {
        if (!Owns(PlaneType::PlaneGold)) return (void)OpenPopUp("UI_ComeBack_GlodFighter");
        if (HasSpecialGift()) {
            Manager<PersonFields>().IsHaveShowSpecialKAC = true;
            PlaneTcpOp::UpdateTeachVars();
            const std::string_view window = first_pay::WindowOf(Running<EquipmentBag>().mFirstPayGiftEquipTag_);
            // An equipment tag that maps to no window gives an empty name; the code then goes on
            // to retire the offer instead of opening a nameless window.
            if (!window.empty()) {
                first_pay::InitOpened(OpenPopUp(window), false, false);
                return;
            }
        }
    }
    // Saving is skipped when the tag is already 0, so tapping a stale button costs no write.
    if (tag != 0) {
        tag = 0;
        SaveSection(ArchiveSection::eSupply);
    }
    Btn_ComeBack.SetActive(false);
}

void Page_PlaySAComponent::OnFirstPaymentClicked() {
    if (!HasSpecialGift()) return Btn_FirstPayment.SetActive(false);
    analytics::TrackEvent("ShowGameGift", "text,discountpack_click");
    const std::string_view window = first_pay::WindowOf(Running<EquipmentBag>().mFirstPayGiftEquipTag_);
    if (!window.empty()) first_pay::InitOpened(OpenPopUp(window), true, false);
    // The hint is dropped on the first tap that gets this far, whether or not a window was found
    // for the equipment tag.
    bool& shown = Manager<HomePopFlags>().mIsShowFirstPaymanetGift_;
    if (shown) return;
    shown = true;
    Mark_Hint_First_Payment.SetActive(false);
}

// Takes an index from 0 to 2, which is not checked. The holiday's record decides the outcome: no
// record hides the button, before the start a countdown is shown, during the season the window
// opens, and after it the button is hidden.
void Page_PlaySAComponent::OnHolidayClicked(int which) {
    using Kind = Page_PlayEntryChecks::HolidayKind;
    // The reference members point at the page's own fields, so setting countDownShown through a
    // const Tap still changes the page's flag. The table must therefore not outlive the page; it
    // lives for this one call.
    struct Tap {
        const Handle<Button>& button;
        bool& countDownShown;
        std::string_view window;
        bool lingersADay;
    };
    const Tap taps[] = {{Btn_Holiday_Christmas, mChristmasUpdateTag, "UI_Holiday_Christmas", false},
                        {Btn_Holiday_ChineseNewYear, mSpringFestivalUpdateTag, "UI_Holiday_ChineseNewYear", true},
                        {Btn_Holiday_FirstBirthday, mAnniversaryUpdateTag, "UI_Holiday_FirstBirthday", true}};
    const Tap& tap = taps[which];
    const auto checks = GetNode().GetComponent<Page_PlayEntryChecks>();
    const Page_PlayEntryChecks::Holiday* holiday = checks ? &checks->HolidayOf(static_cast<Kind>(which)) : nullptr;
    // The pointer is null when the page has no entry checks, so it has to be tested before
    // hasRecord is read.
    if (!holiday || !holiday->hasRecord) {
        if (tap.button) tap.button->GetNode().SetActive(false);
        return;
    }
    if (which == 0) analytics::TrackEvent("Christmasclick");
    if (which == 1) analytics::TrackEvent("New_year", "text,Newyearclick");
    const int64_t now = Calendar::GetTimeStamp(true);
    const auto start = static_cast<int64_t>(holiday->startTime);
    const auto end = static_cast<int64_t>(holiday->endTime);
    // The tip comes at every early tap, but the countdown is put up once: the flag stops later
    // taps from setting the text again.
    if (now < start) {
        Running<Tips>().ShowTips(kOutOfSeasonTip);
        if (tap.countDownShown) return;
        tap.countDownShown = true;
        if (holiday->countdown) {
            holiday->countdown->GetNode().SetActive(true);
            // Milliseconds become whole seconds, rounded down: 90500 ms left gives 90. The
            // division comes before the narrowing, which keeps the value within 32 bits for any
            // plausible wait.
            holiday->countdown->SetText(
                Format(holiday->format, Calendar::GetOneTimeStrAuto(static_cast<int32_t>((start - now) / 1000))));
        }
        // The name gives way to the countdown, so the two are not shown together.
        if (holiday->name) holiday->name->SetActive(false);
        return;
    }
    // Two of the holidays stay open for 86,400,000 ms past their recorded end, while Christmas
    // closes at the end itself.
    if (now < end + (tap.lingersADay ? kDayMillis : 0)) return (void)OpenPopUp(tap.window);
    if (tap.button) tap.button->GetNode().SetActive(false);
}

void Page_PlaySAComponent::RefreshTwitterMark() {
    Img_TT_Japan.SetActive(NetManager::IsNetConnect() && !Manager<LoginNotes>().mHasTwitterCode_);
}

// Sets up one of two sets of links, chosen by the edition, and returns early for the first so that
// the handlers of the other are not added. InitBtnListener calls it as part of its setup.
void Page_PlaySAComponent::InitSocialLinks() {
    if (Edition::GAME_CN == 1) {
        Image_CN.SetActive(true);
        Btn_FollowFB.SetActive(false);
        Btn_Discord.SetActive(false);
        const std::string channel = *RemoteSettings::CHANNEL;
        const bool tap = channel == "taptap";
        const bool haoyou = channel == "haoyou";
        // An empty channel leaves the three buttons as they stood. For "taptap" the Tap and group
        // buttons show and the Haoyou one hides; for a channel that is neither of the two, both
        // forums hide and the remote flag decides on the group.
        if (!channel.empty()) {
            Btn_FollowTap.SetActive(tap);
            Btn_FollowHaoyou.SetActive(haoyou);
            Btn_QQGroup.SetActive(tap || haoyou || RemoteFlag("Show_QQGroup"));
        }
        Click(Btn_FollowTap, this, [this] {
            OprateNormalBtnMenu();
            OpenInSystemBrowser(SocialAddress::eTapForum);
        });
        Click(Btn_FollowHaoyou, this, [this] {
            OprateNormalBtnMenu();
            OpenInSystemBrowser(SocialAddress::eHaoyouForum);
        });
        Click(Btn_QQGroup, this, [] {
            const std::string id = RemoteText("QQGroupID");
            const std::string key = RemoteText("QQGroupKey");
            Log::Info("kpz==== JoinQQGroup [{0}] [{1}]", id, key);
            KeloSdk::Instance().JoinQQGroup(id, key);
        });
        return;
    }
    Image_CN.SetActive(false);
    Btn_FollowTap.SetActive(false);
    Btn_QQGroup.SetActive(false);
    Btn_FollowFB.SetActive(true);
    Btn_Discord.SetActive(true);
    Img_FB.SetActive(!Manager<SocialAccount>().mFirstClickFB_);
    // Captured by value in the handler below, so the icon and what a tap does agree with each
    // other until this setup runs again.
    const bool japanese = Localizer::Language() == "Japanese";
    Icon_TT.SetActive(japanese);
    Icon_FB.SetActive(!japanese);
    RefreshTwitterMark();
    Click(Btn_FollowFB, this, [this, japanese] {
        OprateNormalBtnMenu();
        if (japanese) {
            // Both Japanese branches return, so the Facebook mark below is set and saved just for
            // players who were really sent there.
            if (Manager<LoginNotes>().mHasTwitterCode_) return OpenInSystemBrowser(SocialAddress::eTwitter);
            return (void)OpenPopUp("UI_Twitter_Follow");
        }
        OpenInSystemBrowser(SocialAddress::eFacebook);
        Manager<SocialAccount>().mFirstClickFB_ = true;
        SaveSection(ArchiveSection::eSettings);
        Img_FB.SetActive(false);
    });
    Click(Btn_Discord, this, [] { OpenInSystemBrowser(SocialAddress::eDiscord); });
}

// Compares the server's kill count with the page's own before the pass window opens. Once they
// have been compared, or when TCP is not in use, the window opens straight away.
void Page_PlaySAComponent::OnTokenClicked() {
    if (!*SessionFlags::IsUseTcp || mPassKillCount_Checked) {
        SkipAddPassKillCountLogic();
        OpenPopUp("UI_Token");
        return;
    }
    // Drops further taps while a request is under way, so one answer opens one window.
    if (isOnRequestPassKillCount) return;
    isOnRequestPassKillCount = true;
    const Handle<Page_PlaySAComponent> page(this);
    PlaneTcpOp::GetBattlePassKillCount([page](int count) {
        if (!page) return;
        // Cleared before the count is looked at, so that after a failure, given as a negative
        // count, the next tap can ask again.
        page->isOnRequestPassKillCount = false;
        if (count < 0) return;
        page->mPassKillCount_Checked = true;
        int& credited = Running<SeasonPass>().mPassKillCount_;
        // The credited count plus the kills still to be added should equal the server's. With 120
        // credited and 30 to add, an answer of 150 agrees, and 145 does not.
        if (count == credited + page->mTotalKillCount) {
            page->SkipAddPassKillCountLogic();
        } else {
            page->mStartAddPassKillCountLogic = false;
            page->mPassKillCount_Error = true;
            // The server's count wins. It replaces the credited one and the pending kills go to
            // zero, as they would otherwise be counted on top of it. The refresh comes last so
            // that it works from the corrected numbers.
            credited = count;
            page->mTotalKillCount = 0;
            page->RefreshPassAwardInfo();
        }
        OpenPopUp("UI_Token");
    });
}
