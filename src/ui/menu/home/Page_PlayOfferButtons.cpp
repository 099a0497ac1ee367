/*
 * Decides, offer by offer, which buttons and hint marks the play page shows. Start looks up the
 * nodes, subscribes to the refresh messages and runs the checks once; later messages rerun one
 * check or, for CheckOpen, a group of them. Three offers are timed: their checks set an update
 * flag, and the per-frame update then rewrites the countdown until it ends and hides the button.
 * Windows that open by themselves wait in a queue and test their conditions again when their turn
 * comes.
 */
#include "ui/menu/home/Page_PlayOfferButtons.h"

#include <charconv>
#include <filesystem>

#include "data/shop/LevelFund.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/ui/controls/Button.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/flow/ending/BattleResult.h"
#include "game/offers/BehaviourOffers.h"
#include "game/offers/EventCounters.h"
#include "game/offers/GiftOffers.h"
#include "game/offers/HomePopFlags.h"
#include "game/payments/ChargeType.h"
#include "game/payments/PaymentHistory.h"
#include "game/payments/Purchases.h"
#include "game/payments/RedPoints.h"
#include "game/session/Calendar.h"
#include "game/session/MenuMarks.h"
#include "game/session/RemoteSettings.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionServices.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/outlets/RemoteValues.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/OfferLists.h"
#include "game/sync/PersonFields.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Draws.pb.h"
#include "protocol/common/Offers.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/offers/OfferSections.h"
#include "services/bundles/AssetBundleManager.h"
#include "ui/menu/home/HomePops.h"
#include "ui/menu/home/Page_PlayAutoPop.h"
#include "ui/menu/vip/UI_DynamicOffer.h"
#include "ui/shop/offers/ValuePacks.h"

namespace {

using namespace HomePops;

// While one of these is missing from the roster the limited-time pack may run; the plain fighter
// pack also asks that a missing one is not hidden by the remote settings.
constexpr PlaneType kOfferPlanes[] = {PlaneType::PlaneGrey, PlaneType::PlaneDarkblade, PlaneType::PlaneLightWing};
constexpr int kHourSeconds = 3600;
constexpr int kDaySeconds = 86400;

/// The long form above an hour, the short one below.
std::string RestText(int32_t seconds) {
    // Exactly 3600 seconds already take the long form, 3599 the short one.
    return seconds > kHourSeconds - 1 ? Calendar::FormatTimeHMS(seconds) : Calendar::FormatTimeMS(seconds);
}

void SetText(const Handle<Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

bool NotFirstPlay() {
    return !Manager<BattleResult>().mFirstPlayBackTag;
}

// Times are in milliseconds and both ends count: with an end of 5000, the moment 5000 still runs
// here but no longer in RunsBeforeEnd. A missing record is simply not running, as the null test
// comes before both reads of it.
template <class Record>
bool RunsInclusive(const std::shared_ptr<Record>& record) {
    const auto now = static_cast<uint64_t>(NowMs());
    return record && record->starttime() <= now && now <= record->endtime();
}

/// Runs from its start to just before its end.
template <class Record>
bool RunsBeforeEnd(const std::shared_ptr<Record>& record) {
    const auto now = static_cast<uint64_t>(NowMs());
    return record && record->starttime() <= now && now < record->endtime();
}

/// Bought already: its pay id is saved with this run's own start time.
bool IsBought(const DynamicOffer& offer) {
    // The start time is compared as well as the pay id, so that a later run may sell the same pay
    // id again: a saved start of 1000 blocks the run that starts at 1000 but not one that starts
    // at 2000. A pay id with no entry was not bought.
    const auto* start = Manager<GiftOffers>().mDynamicOfferPayIdLocalSaveDic_.TryGet(static_cast<int>(offer.payid()));
    return start && *start == static_cast<int64_t>(offer.starttime());
}

bool InItsTime(const DynamicOffer& offer, uint64_t nowMs) {
    return offer.starttime() <= nowMs && nowMs <= offer.endtime();
}

bool AnyOfferPlaneMissing() {
    const Roster& roster = Running<Roster>();
    return std::ranges::any_of(kOfferPlanes, [&roster](PlaneType plane) { return !roster.IsPlaneGot(plane); });
}

/// The first reward of the list that the player's level has reached and that is not taken.
bool HasClaimableFund(const SharedList<LevelFund>& steps) {
    const int level = Running<PlayerProgress>().mRankLevel_;
    for (const auto& step : steps) {
        // Stopping here relies on the list being in rising order of level; a reachable step placed
        // after a higher one would be missed. A step opens one level below its own number: for a
        // step of level 5, a player's level of 4 passes the test and 3 ends the search.
        if (level < step->mLevel_ - 1) return false;
        if (!step->mGotTag_) return true;
    }
    return false;
}

}  // namespace

void Page_PlayOfferButtons::OnStart() {
    const auto find = [this](std::string_view name) { return FindOnPage(*this, name); };
    Btn_CustomGift = find("Btn_CustomGift");
    Mark_Hint_CustomGift = find("Mark_Hint_CustomGift");
    Btn_LootEpic = find("Btn_LootEpic");
    Btn_TotalPay = find("Btn_TotalPay");
    Btn_GemWheel = find("Btn_GemWheel");
    Mark_Hint_GemWheel = find("Mark_Hint_GemWheel");
    Mark_Hint_LoyaltyCard = find("Mark_Hint_LoyaltyCard");
    Btn_LevelUpFund = find("Btn_LevelUpFund");
    Mark_Hint_LevelUpFund = find("Mark_Hint_LevelUpFund");
    Btn_LimitedTimeFighterPack = find("Btn_LimitedTimeFighterPack");
    Text_EndTime_LimitedTimeFighterPack = FindOnPage<Text>(*this, "Text_EndTime_LimitedTimeFighterPack");
    Btn_SuperValue = find("Btn_SuperValue");
    Btn_FighterPack = find("Btn_FighterPack");
    Mark_Hint_FighterPack = find("Mark_Hint_FighterPack");
    Btn_SpecialOffer = find("Btn_SpecialOffer");
    Btn_FirstPayment = find("Btn_FirstPayment");
    FirstPayment_1 = find("FirstPayment_1");
    FirstPayment_2 = find("FirstPayment_2");
    Mark_Hint_First_Payment = find("Mark_Hint_First_Payment");
    Btn_FreeConfiguration = find("Btn_FreeConfiguration");
    Text_FreeConfiguration = find("Text_FreeConfiguration");
    Text_FreeConfiguration2 = find("Text_FreeConfiguration2");
    Mark_Hint_FreeConfiguration = find("Mark_Hint_FreeConfiguration");
    Text_EndTime_OnlyOnce = FindOnPage<Text>(*this, "Text_EndTime_OnlyOnce");
    Btn_DynamicOffer = find("Btn_DynamicOffer");
    Mark_Hint_DynamicOffer = find("Mark_Hint_DynamicOffer");
    Text_EndTime_DynamicOffer = FindOnPage<Text>(*this, "Text_EndTime_DynamicOffer");
    Btn_Vip = find("Btn_Vip");

    UI_Manager::Listen(this, "CheckCustomGift", [this] { CheckCustomGift(); });
    UI_Manager::Listen(this, "CheckDynamicOffers", [this] { CheckDynamicOffer(); });
    UI_Manager::Listen(this, "CheckEpicLotto", [this](std::string_view text) { CheckEpicLotto(text != "NotAutoPop"); });
    UI_Manager::Listen(this, "CheckGemWheel", [this] { CheckGemWheel(); });
    UI_Manager::Listen(this, "RefreshMonthCard", [this] { CheckMonthCard(); });
    UI_Manager::Listen(this, "RefreshLevelFundMark", [this] { CheckLevelFund(); });
    for (const char* group : {"CheckSuperValueGift_Refresh", "RefreshFighterPackAndSuperValuePack"})
        UI_Manager::Listen(this, group, [this] { CheckSuperValueAndFighterPack(); });
    for (const char* group : {"PagePlay_CheckFirstPayMarkHint", "Enter_PagePlay"})
        UI_Manager::Listen(this, group, [this] { CheckSpecialGift(); });
    // The message carries the pay id as decimal text. Text without a leading number, or with one
    // too large for an int, is ignored; characters after the digits do no harm, so "12,x" still
    // gives 12. The id is then turned into a charge type, and only the four special gift types
    // touch the first-payment button.
    UI_Manager::Listen(this, "PaymentResultWithPayload", [this](std::string_view text) {
        int payId = 0;
        if (std::from_chars(text.data(), text.data() + text.size(), payId).ec != std::errc{}) return;
        using enum ChargeType;
        const auto type = static_cast<ChargeType>(Running<ChargePoints>().GetChargeInfoTypeFromPayId(payId));
        if (type == eSpecialGift || type == eSpecialGift2 || type == eSpecialGift3New || type == eSpecialGift2_3)
            CheckSpecialGift();
    });
    UI_Manager::Listen(this, "CheckOpen", [this] {
        CheckMonthCard();
        CheckCustomGift();
        CheckDynamicOffer();
        CheckEpicLotto(true);
        CheckLevelFund();
        CheckSuperValueAndFighterPack();
    });

    CheckMonthCard();
    CheckGemWheel();
    CheckCustomGift();
    CheckEpicLotto(true);
    CheckLevelFund();
    // Must come before the fighter pack's check, which reads updateLimitOffFighterPackTag and
    // keeps its own button hidden while the limited-time pack runs. In the other order both
    // buttons could show after start.
    CheckLimitOffFighterPack();
    CheckSuperValueAndFighterPack();
    CheckSpecialGift();
    CheckHomeFreePack();
    CheckDynamicOffer();
}

void Page_PlayOfferButtons::Update() {
    DoOnlyOncePackTimeLogic();
    DoDynamicOfferTimeLogic();
    DoLimitOffFighterPackTimeLogic();
}

// Each timed offer passes its own interval, so they don't disturb one another. The excess over a
// second is dropped: with frames of 0.3 s it fires after 1.2 s. That causes no drift in the
// countdowns, because they are worked out from the clock and not by counting ticks.
bool Page_PlayOfferButtons::Tick(float& interval) {
    interval += Time::Delta();
    if (interval <= 1.f) return false;
    interval = 0.f;
    return true;
}

void Page_PlayOfferButtons::CheckCustomGift() {
    mCustomGiftData = Running<TimedOffers>().mCustomGift_;
    const bool running = NotFirstPlay() && RunsInclusive(mCustomGiftData);
    HomePopFlags& marks = Manager<HomePopFlags>();
    IsNeedShowCustomGift = running;
    // The gift is reached from elsewhere: its button stays hidden, but its mark is kept.
    SetShown(Btn_CustomGift, false);
    if (running) SetShown(Mark_Hint_CustomGift, marks.mCustomGiftBtnMarkTag_);
    // This step can lower the mark but never raise it. A mark already cleared stays cleared, and a
    // set one survives only while the gift runs and the frontier is above 1; when the gift isn't
    // running it is cleared.
    if (!(running && !marks.mCustomGiftBtnMarkTag_)) marks.mCustomGiftBtnMarkTag_ = running && Frontier() > 1;
}

void Page_PlayOfferButtons::CheckEpicLotto(bool) {
    mEpicLottoData = Running<TimedOffers>().mEpicLotto;
    SetShown(Btn_LootEpic, false);
}

void Page_PlayOfferButtons::AutoEpicLotto() {
    WaitAndQueue(*this, kPriority, [page = Handle<Page_PlayOfferButtons>(this)]() -> Handle<UI_WindowBase> {
        if (IsTutoring() || !page || !RewardWindowsClear()) return {};
        // The lotto may have ended while the queue was busy: its window would open only to say so.
        if (!RunsBeforeEnd(Running<TimedOffers>().mEpicLotto)) return {};
        return Open("UI_OfferGift_LootEpic");
    });
}

void Page_PlayOfferButtons::CheckTotalPay(bool autoPop) {
    mTotalPayData = Running<TimedOffers>().mTotalPayData;
    SetShown(Btn_TotalPay, false);
    const bool running = NotFirstPlay() && RunsBeforeEnd(mTotalPayData);
    // The record is refreshed and the button hidden whatever happens; what follows serves only the
    // window that opens by itself. It needs a running event, a caller that allows the opening and
    // the first-arrival flag of the main menu.
    if (!running || !autoPop || !Manager<SessionFlags>().mFirstGoToMainMenuTag) return;
    Manager<RedPoints>().CheckTotalPayMark();
    if (!Manager<EventCounters>().mAutoPopTotalPayTag_ && Frontier() > 1) AutoPopTotalPay();
}

void Page_PlayOfferButtons::AutoPopTotalPay() {
    WaitAndQueue(*this, kPriority, [page = Handle<Page_PlayOfferButtons>(this)]() -> Handle<UI_WindowBase> {
        if (IsTutoring() || !page || !RewardWindowsClear()) return {};
        // The event may have ended while the queue was busy: its window would open only to say so.
        if (!RunsBeforeEnd(Running<TimedOffers>().mTotalPayData)) return {};
        EventCounters& counters = Manager<EventCounters>();
        // The tag is set here and not when the window is queued, so a turn given up at one of the
        // tests above leaves it unset and a later CheckTotalPay can queue the window again. It is
        // saved before the window opens.
        if (!counters.mAutoPopTotalPayTag_) {
            counters.mAutoPopTotalPayTag_ = true;
            SaveSection(ArchiveSection::eTotalPay);
        }
        return Open("UI_OfferGift_TotalPay_New");
    });
}

void Page_PlayOfferButtons::CheckGemWheel() {
    SetShown(Btn_GemWheel, false);
    // Outside the wheel's time the mark is left as it was.
    if (RunsInclusive(Running<TimedOffers>().mGemWheel_))
        SetShown(Mark_Hint_GemWheel, Manager<EventCounters>().mIsFirstOpenGemWheel_);
}

void Page_PlayOfferButtons::CheckMonthCard() {
    Log::Info("Test_IOS_Examine_NotForceShowLoyaltyCard");
    const RedPoints::RedPointType point = Manager<RedPoints>().IsShowMonthCard();
    SetShown(Mark_Hint_LoyaltyCard, point.mIsShowRedPoint_);
}

void Page_PlayOfferButtons::CheckLevelFund() {
    const int frontier = Frontier();
    const ShopCatalogue& funds = Running<ShopCatalogue>();
    // Emptying either list 2 or list 4 is enough to take the button away, even if other lists
    // still hold rewards.
    if (frontier < 1 || funds.IsLevelFundClaimedAll(2) || funds.IsLevelFundClaimedAll(4)) {
        return SetShown(Btn_LevelUpFund, false);
    }
    SetShown(Btn_LevelUpFund, true);
    const PaymentHistory& paid = Manager<PaymentHistory>();
    const bool firstPayTaken = Running<Purchases>().IsGetFirstPayGift();
    bool mark = false;
    // The rungs are tried in order, and the first that fits decides the mark. This one silences it
    // for a player at the very beginning, and for one who has taken the first-payment gift and
    // holds fund 3 without fund 1.
    if (frontier < 2 || (!paid.mBuyLevelFundTag_ && firstPayTaken && paid.mBuyLevelFundTag3_)) {
        mark = false;
        // The rungs keep their order, though two of them end alike.
        // NOLINTNEXTLINE(bugprone-branch-clone)
    } else if (!paid.mLevelFundDailyMarkTag_ && !paid.mBuyLevelFundTag_ && !paid.mBuyLevelFundTag3_) {
        // Neither fund 1 nor fund 3 is bought and the daily mark's tag is unset, so the mark shows
        // without looking at any reward.
        mark = true;
    } else if (paid.mLevelFundDailyMarkTag_ || paid.mBuyLevelFundTag4_ || paid.mBuyLevelFundTag2_ ||
               (!funds.IsLevelFundClaimedAll(1) && !funds.IsLevelFundClaimedAll(3))) {
        // Fund 2 goes before 4, 4 before 3, and the plain list is the fallback. Example: only fund
        // 1 is bought and its list is unfinished, so the plain list is searched; with an untaken
        // step of level 5 and a player's level of 4, the mark shows. Without fund 1 or 3 this rung
        // gives no mark, whatever the list holds.
        const auto& steps = paid.mBuyLevelFundTag2_   ? funds.GetLevelFundList2()
                            : paid.mBuyLevelFundTag4_ ? funds.GetLevelFundList4()
                            : paid.mBuyLevelFundTag3_ ? funds.GetLevelFundList3()
                                                      : funds.GetLevelFundList();
        mark = (paid.mBuyLevelFundTag_ || paid.mBuyLevelFundTag3_) && HasClaimableFund(steps);
    } else {
        // Reached when fund 1 or 3 is bought, 2 and 4 are not, the daily mark's tag is unset and
        // list 1 or 3 is fully claimed. There may be nothing left to claim, yet the mark shows.
        mark = true;
    }
    SetShown(Mark_Hint_LevelUpFund, mark);
}

void Page_PlayOfferButtons::CheckLimitOffFighterPack() {
    if (AnyOfferPlaneMissing()) {
        BehaviourOffers& offers = Manager<BehaviourOffers>();
        PersonFields& fields = Manager<PersonFields>();
        // A start time above zero means the pack has been started before: it is resumed if its
        // time is not over, and otherwise stays away, since the branch that starts it asks for no
        // start time. Only that branch reads the remote flag, so switching the flag off does not
        // end a pack already running.
        if (offers.mShowRemotePlaneGiftTime_ > 0) {
            const int64_t passed = NowS() - offers.mShowRemotePlaneGiftTime_;
            if (passed > 0 && passed <= kOfferSeconds) updateLimitOffFighterPackTag = true;
        } else if (!fields.mLimitOffFighterPackShowTag_ && RemoteFlag("discount_plane_pack")) {
            updateLimitOffFighterPackTag = true;
            // Stamped before the save, so that the countdown goes on from this moment after a
            // restart.
            offers.mShowRemotePlaneGiftTime_ = NowS();
            SaveSection(ArchiveSection::eUserProperties);
            fields.mLimitOffFighterPackShowTag_ = true;
            if (*SessionFlags::IsUseTcp) PlaneTcpOp::UpdateTeachVars();
        }
    }
    SetShown(Btn_LimitedTimeFighterPack, updateLimitOffFighterPackTag);
}

void Page_PlayOfferButtons::DoLimitOffFighterPackTimeLogic() {
    // The flag is tested first, so the interval stands still while the pack isn't running. The
    // same holds for the other two countdowns.
    if (!updateLimitOffFighterPackTag || !Tick(mLimitOffFighterPackUpdateInterval_)) return;
    const auto rest =
        static_cast<int32_t>(Manager<BehaviourOffers>().mShowRemotePlaneGiftTime_ + kOfferSeconds - NowS());
    if (rest > 0) return SetText(Text_EndTime_LimitedTimeFighterPack, RestText(rest));
    updateLimitOffFighterPackTag = false;
    SetShown(Btn_LimitedTimeFighterPack, false);
    // The flag is already down, so this check can now show the fighter pack's button that it held
    // back until this moment. Called before the flag fell, it would keep the button hidden.
    CheckSuperValueAndFighterPack();
}

// A plane can be offered only if it is neither owned nor on the remote hide list. The limited-time
// pack's own test looks at ownership alone.
bool Page_PlayOfferButtons::IsPlaneShow(PlaneType type) {
    return !Running<Roster>().IsPlaneGot(type) &&
           !Manager<RemoteSettings>().mRemoteHidePlaneIds.contains(static_cast<int>(type));
}

void Page_PlayOfferButtons::CheckSuperValueAndFighterPack() {
    SetShown(Btn_SuperValue, false);
    const bool anyPlane = std::ranges::any_of(kOfferPlanes, [](PlaneType type) { return IsPlaneShow(type); });
    const bool shown =
        Manager<TutorialFlags>().mIsTutorialPlaneDialogPoped && !updateLimitOffFighterPackTag && anyPlane;
    SetShown(Btn_FighterPack, shown);
    if (shown) {
        SetShown(Mark_Hint_FighterPack,
                 !Manager<MenuMarks>().mIsShowAllFighterPackTips_ && Running<Purchases>().IsGetFirstPayGift());
    }
}

void Page_PlayOfferButtons::CheckSpecialGift() {
    SetShown(Btn_SpecialOffer, false);
    const int frontier = Frontier();
    if (frontier <= 0 || !Manager<TutorialFlags>().mEquipMenuOpenTag_ || Running<Purchases>().IsGetFirstPayGift()) {
        return SetShown(Btn_FirstPayment, false);
    }
    SetShown(Btn_FirstPayment, true);
    // The two pictures exclude each other: the value 3 shows the second, any other value the
    // first.
    const bool newest = Running<EquipmentBag>().mFirstPayGiftEquipTag_ == 3;
    SetShown(FirstPayment_1, !newest);
    SetShown(FirstPayment_2, newest);
    // At frontier 1 the button is there but has no mark yet; the mark starts from 2.
    SetShown(Mark_Hint_First_Payment, frontier > 1 && !Manager<HomePopFlags>().mIsShowFirstPaymanetGift_);
}

void Page_PlayOfferButtons::CheckHomeFreePack() {
    const auto& pack = Manager<BehaviourOffers>().mRemotePackage_home_freepack;
    GiftOffers& gifts = Manager<GiftOffers>();
    bool shown = false;
    // There are two kinds of pack. With onlyOnce at 0 it shows until it is bought today and has no
    // countdown. Otherwise it shows until it is bought at all, and only for a limited time counted
    // from the first check that met it.
    if (pack && pack->onlyOnce == 0) {
        shown = !gifts.mIsBuyHomeFreePackToday_;
    } else if (pack && !gifts.mIsBuyHomeFreePack_) {
        // Zero means the countdown has not begun, so this check begins it. Once stamped, an
        // expired pack fits neither branch and stays hidden instead of starting afresh.
        if (gifts.mHomeFreeOnlyOncePackTimeStamp_ == 0) {
            gifts.mHomeFreeOnlyOncePackTimeStamp_ = NowS();
            SaveSection(ArchiveSection::eOtherInfo2);
            updateOnlyOncePackTag = shown = true;
        } else if (gifts.mHomeFreeOnlyOncePackTimeStamp_ + kOfferSeconds - NowS() > 0) {
            updateOnlyOncePackTag = shown = true;
        }
    }
    SetShown(Btn_FreeConfiguration, shown);
    if (!shown) return;
    // The update flag also chooses the wording: a counted pack shows its label with the countdown,
    // a daily one the other label alone.
    SetShown(Text_FreeConfiguration, updateOnlyOncePackTag);
    SetShown(Text_EndTime_OnlyOnce, updateOnlyOncePackTag);
    SetShown(Text_FreeConfiguration2, !updateOnlyOncePackTag);
    SetShown(Mark_Hint_FreeConfiguration, !Manager<HomePopFlags>().mIsShowHomeFreePackRedPoint_);
    if (const auto button = Btn_FreeConfiguration->GetComponent<Button>())
        button->OnClick.Add(this, [this] { TapHomeFreePack(); });
    UI_Manager::Listen(this, "HideBuyRemotePackBtn", [this] { SetShown(Btn_FreeConfiguration, false); });
}

void Page_PlayOfferButtons::TapHomeFreePack() {
    const auto& pack = Manager<BehaviourOffers>().mRemotePackage_home_freepack;
    // The pack is read again at the tap and may have gone since the button was shown. One with
    // fewer than two items opens nothing and, as the return comes first, keeps its hint.
    if (!pack || pack->items.size() <= 1) return;
    if (const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_OfferGift_LastChance>(
            UI_OfferGift_LastChance::kName))
        window->InitWithData(pack);
    HomePopFlags& flags = Manager<HomePopFlags>();
    if (!flags.mIsShowHomeFreePackRedPoint_) {
        flags.mIsShowHomeFreePackRedPoint_ = true;
        SetShown(Mark_Hint_FreeConfiguration, false);
    }
}

void Page_PlayOfferButtons::DoOnlyOncePackTimeLogic() {
    if (!updateOnlyOncePackTag || !Tick(mOnlyOnceUpdateInterval_)) return;
    const auto rest =
        static_cast<int32_t>(Manager<GiftOffers>().mHomeFreeOnlyOncePackTimeStamp_ + kOfferSeconds - NowS());
    if (rest >= 1) return SetText(Text_EndTime_OnlyOnce, RestText(rest));
    updateOnlyOncePackTag = false;
    SetShown(Btn_FreeConfiguration, false);
}

void Page_PlayOfferButtons::CheckDynamicOffer() {
    const auto& offers = Running<OfferLists>().mDynamicOfferList;
    const Purchases& purchases = Running<Purchases>();
    // The store-review type, which the low stages' condition compares with its first value.
    const bool reviewType = purchases.mPurchaseType_ == Purchases::PurchaseType::eIOS_Examine;
    bool shown = false;
    if (!offers.empty() && (Frontier() >= 2 || reviewType)) {
        const auto now = static_cast<uint64_t>(NowMs());
        std::shared_ptr<DynamicOffer> chosen;
        // List order is the priority: the first offer that has charge information, is not bought
        // and is in its time wins, and later ones are not looked at.
        for (const auto& offer : offers) {
            const int payId = static_cast<int>(offer->payid());
            if (!purchases.mChargePointInfos_.TryGet(payId)) continue;
            if (IsBought(*offer)) {
                ShowLog("payed");
                continue;
            }
            if (!InItsTime(*offer, now)) continue;
            chosen = offer;
            break;
        }
        if (chosen) {
            // Kept before the tests below, so that CheckIsDynamicOffer can find the offer even
            // when the button isn't shown, for example while its picture is missing.
            mDynamicOfferData = chosen;
            if (!NotFirstPlay()) return;
            const std::string& url = chosen->imageurl();
            const std::string file = SessionServices::PictureFileName(url);
            const auto bundles = AssetBundleManager::GetInstance();
            const std::filesystem::path folder =
                bundles && bundles->bundleData ? bundles->bundleData->downloadPath : std::filesystem::path{};
            std::error_code error;
            // The form of exists with an error code does not throw: a failed look at the disk
            // reads as a missing picture. An empty folder or file name counts as missing too.
            if (!folder.empty() && !file.empty() && std::filesystem::exists(folder / file, error)) {
                SetShown(Mark_Hint_DynamicOffer, !Manager<HomePopFlags>().mDynamicOfferBtnMarkTag_);
                SetShown(Btn_DynamicOffer, true);
                updateDynamicOfferTag = true;
                return;
            }
            // The picture is requested and the button left as it stands; it takes a later check,
            // when the file is on disk, to show it.
            Manager<SessionServices>().DownLoadActivityImg(url);
            return;
        }
    }
    SetShown(Btn_DynamicOffer, shown);
    updateDynamicOfferTag = false;
}

// Of the two tags for a window already shown, one is saved with the player and the other lives on
// this page. A page without Page_PlayAutoPop does not block the offer; only one that reports a
// resume window does.
bool Page_PlayOfferButtons::CheckIsDynamicOffer() const {
    const auto autoPop = GetComponent<Page_PlayAutoPop>();
    return Manager<SessionFlags>().mFirstGoToMainMenuTag && !Manager<GiftOffers>().mAutoPopDynamicOfferTag_ &&
           mDynamicOfferData && !IsTutoring() && GetNode().IsActive() && !hasPopUpDynamicOffer &&
           !(autoPop && autoPop->isResumeWindowExist);
}

void Page_PlayOfferButtons::AutoPopDynamicOffer() {
    if (!Manager<SessionFlags>().mFirstGoToMainMenuTag) return;
    CallAfter(Seconds(kWait), [this] {
        if (!CheckIsDynamicOffer()) return;
        Queue(kPriority, [page = Handle<Page_PlayOfferButtons>(this)]() -> Handle<UI_WindowBase> {
            if (IsTutoring() || !page || !RewardWindowsClear()) return {};
            // The offer's own button may have sold it before the queue's turn came, or its time may be over: the page
            // keeps the record all the same, and there is nothing left to show.
            const auto& offer = page->mDynamicOfferData;
            if (!offer || !Running<Purchases>().mChargePointInfos_.TryGet(static_cast<int>(offer->payid())) ||
                IsBought(*offer) || !InItsTime(*offer, static_cast<uint64_t>(NowMs())))
                return {};
            const auto window = Open("UI_DynamicOffer");
            // The window is opened by name alone, so the offer has to be handed to it here.
            if (const auto shown = window ? window->GetComponent<UI_DynamicOffer>() : Handle<UI_DynamicOffer>())
                shown->InitWithData(page->mDynamicOfferData);
            Manager<GiftOffers>().mAutoPopDynamicOfferTag_ = true;
            SaveSection(ArchiveSection::eOtherInfo);
            page->hasPopUpDynamicOffer = true;
            return window;
        });
    });
}

void Page_PlayOfferButtons::DoDynamicOfferTimeLogic() {
    if (!updateDynamicOfferTag || !Tick(mDynamicOfferUpdateInterval_) || !mDynamicOfferData) return;
    // The end is in milliseconds and the clock in seconds. The division rounds down: an end of
    // 5999 becomes 5, so the offer closes when the clock reads 5, up to a second early.
    const auto rest = static_cast<int32_t>(static_cast<int64_t>(mDynamicOfferData->endtime() / 1000) - NowS());
    if (rest >= 1) {
        return SetText(Text_EndTime_DynamicOffer,
                       rest > kDaySeconds - 1 ? Calendar::GetTimeStrAuto(rest) : RestText(rest));
    }
    // No other offer is looked for at this point; that waits for the next CheckDynamicOffers or
    // CheckOpen message.
    updateDynamicOfferTag = false;
    SetShown(Btn_DynamicOffer, false);
}

void Page_PlayOfferButtons::CheckVipInfo() {
    SetShown(Btn_Vip, true);
}

void Page_PlayOfferButtons::ShowLog(std::string_view text) const {
    Log::Info(Format("[ {0}:]{1}", NAME, text));
}

REGISTER_CLASS(Page_PlayOfferButtons, Component);
