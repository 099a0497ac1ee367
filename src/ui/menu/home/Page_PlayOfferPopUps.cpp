/*
 * Queues offer windows that open by themselves on the play page and keeps the countdown buttons of
 * the gifts and supplies up to date. OnStart finds the page's nodes and makes the first gift
 * checks; after that Update refreshes each supply about once a second and the two gifts every
 * sixtieth frame. The indexes, types and start times of the offers live in shared managers, not in
 * this component. A window may wait in the queue while that state changes, so most queued
 * functions test it again when their turn comes, and return an empty handle if there is nothing to
 * open.
 */
#include "ui/menu/home/Page_PlayOfferPopUps.h"

#include "data/hangar/HangarTypes.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/flow/SavedBattle.h"
#include "game/flow/ending/FailureOffer.h"
#include "game/offers/BehaviourOffers.h"
#include "game/offers/GiftOffers.h"
#include "game/offers/HomePopFlags.h"
#include "game/offers/SupplyOffers.h"
#include "game/payments/Purchases.h"
#include "game/session/Calendar.h"
#include "game/session/MenuMarks.h"
#include "game/session/SessionFlags.h"
#include "game/state/Roster.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/PersonFields.h"
#include "game/sync/TimedOffers.h"
#include "protocol/common/Draws.pb.h"
#include "protocol/common/Offers.pb.h"
#include "ui/menu/home/HomePops.h"
#include "ui/shop/offers/FirstPayGifts.h"
#include "ui/shop/offers/UI_OfferGift_RemotePack.h"
#include "ui/shop/offers/UI_OfferGift_YouNeed.h"

namespace {

using namespace HomePops;

constexpr float kSupplyWait = 0.2f;
constexpr int kHourSeconds = 3600;
// This counts frames, not time: a check comes once a second at 60 frames per second, and every two
// seconds at 30.
constexpr int kFramesPerCheck = 60;

// From 3600 seconds up the text includes hours; 3599 is the largest value shown as minutes and
// seconds alone.
std::string RestText(int32_t seconds) {
    return seconds > kHourSeconds - 1 ? Calendar::FormatTimeHMS(seconds) : Calendar::FormatTimeMS(seconds);
}

/// A gift is on offer from its start for a day; a purchase ends it by clearing the start.
bool GiftRuns(int index, int64_t start, int64_t now = NowS()) {
    // With a start of 1000 the gift still runs at 87399, when one second is left, and is over at
    // 87400. An index or start of zero means no gift, and a start later than the clock does not
    // count as running.
    return index > 0 && start > 0 && now >= start && start + Page_PlayOfferPopUps::kGiftSeconds - now >= 1;
}

/// A gift's button while its day lasts.
void ShowGiftButton(const Handle<Node>& button, const Handle<Text>& text, int index, int64_t start) {
    // The clock is read once and used for both the test and the text. With two readings the second
    // could turn in between, and the button would show a rest of zero.
    const int64_t now = NowS();
    if (!GiftRuns(index, start, now)) return SetShown(button, false);
    SetShown(button, true);
    // The cast cannot overflow, because GiftRuns has already limited the rest to between 1 and
    // 86400 seconds.
    if (text) text->SetText(RestText(static_cast<int32_t>(start + Page_PlayOfferPopUps::kGiftSeconds - now)));
}

/// A supply's button while its half hour lasts; false once it is over.
bool ShowSupplyButton(const Handle<Node>& button, const Handle<Text>& text, int64_t start) {
    // After 1799 seconds the text shows one second left; at 1800 the button goes and the result is
    // false, which tells the caller to clear the supply and save.
    const auto passed = static_cast<int32_t>(NowS() - start);
    if (passed < Page_PlayOfferPopUps::kSupplySeconds) {
        if (text) text->SetText(Calendar::FormatTimeMS(Page_PlayOfferPopUps::kSupplySeconds - passed));
        SetShown(button, true);
        return true;
    }
    SetShown(button, false);
    return false;
}

// The interval fields start at 1.1, above the limit, so the first call succeeds at once and a
// button need not wait a second to appear. The excess over a second is dropped on reset, so the
// real period is slightly longer than one second.
bool Tick(float& interval) {
    interval += Time::Delta();
    if (interval <= 1.f) return false;
    interval = 0.f;
    return true;
}

/// The store-review type, which this condition compares with its first value.
bool IsReviewPurchaseType() {
    return Running<Purchases>().mPurchaseType_ == Purchases::PurchaseType::eIOS_Examine;
}

}  // namespace

void Page_PlayOfferPopUps::OnStart() {
    const auto find = [this](std::string_view name) { return FindOnPage(*this, name); };
    Btn_OfferGift_BoostPack = find("Btn_OfferGift_BoostPack");
    Btn_OfferGift_LoginPack = find("Btn_OfferGift_LoginPack");
    Btn_YouNeed = find("Btn_YouNeed");
    Btn_Material_Equip = find("Btn_Material_Equip");
    Btn_Material_Plane = find("Btn_Material_Plane");
    Text_EndTime_OfferGift_BoostPack = FindOnPage<Text>(*this, "Text_EndTime_OfferGift_BoostPack");
    Text_EndTime_OfferGift_LoginPack = FindOnPage<Text>(*this, "Text_EndTime_OfferGift_LoginPack");
    Text_EndTime_Need = FindOnPage<Text>(*this, "Text_EndTime_Need");
    Text_EndTime_Material_Equip = FindOnPage<Text>(*this, "Text_EndTime_Material_Equip");
    Text_EndTime_Material_Plane = FindOnPage<Text>(*this, "Text_EndTime_Material_Plane");
    Mark_Hint_First_Payment = find("Mark_Hint_First_Payment");
    // The lucky box is not checked at the start of the page. Its check waits for this message, and
    // a message that carries text is ignored.
    UI_Manager::Listen(this, "CheckLuckyEpicBoxData", [this](std::string_view text) {
        if (text.empty()) CheckToAutoPopLuckyEpicBox();
    });

    // These calls refresh the buttons directly, so they have to come after the nodes and labels
    // above have been found.
    CheckPopStageFailedGift();
    DoCheckLoginGiftLogic(true);
    CheckToAutoPopFreepack_7days();
}

void Page_PlayOfferPopUps::Update() {
    DoEquipSupplyLogic();
    DoEquipMTSupplyLogic();
    DoPlaneSupplyLogic();
    // The counter starts at zero and is raised after the test, so the very first Update checks,
    // then the ones at 60, 120 and so on.
    const bool check = mFrames_++ % kFramesPerCheck == 0;
    DoCheckStageFailedGiftLogic(check);
    DoCheckLoginGiftLogic(check);
}

bool Page_PlayOfferPopUps::ExtendedGuard() const {
    return PageGuard(*this) && !UI_Manager::GetInstance()->GetWindow("UI_StageUnlocked", UILayer::kPopUp) &&
           !Manager<SessionFlags>().IsTurialPlaneGiftExist;
}

// The stage-failed gift.

void Page_PlayOfferPopUps::CheckPopStageFailedGift() {
    FailureOffer& failure = Manager<FailureOffer>();
    if (failure.mReadyToPopStageFailedGift_) {
        // The flag is used up before the main menu tag is looked at. If that tag is set, this
        // pop-up is dropped, not put off to a later call.
        failure.mReadyToPopStageFailedGift_ = false;
        if (!Manager<SessionFlags>().mFirstGoToMainMenuTag) {
            // The queue may call this after the page is gone, so it holds a handle and tests it
            // before touching the page's nodes.
            WaitAndQueue(*this, kLowPriority, [page = Handle<Page_PlayOfferPopUps>(this)]() -> Handle<UI_WindowBase> {
                if (IsTutoring() || !page || !RewardWindowsClear()) return {};
                FailureOffer& offer = Manager<FailureOffer>();
                // Marked only once the turn has come and the tests above have passed; a turn lost
                // to the tutorial or to an open reward window leaves the mark alone.
                offer.mPopedStageFailGiftTodayTag_ = true;
                SaveSection(ArchiveSection::eOtherInfo2);
                const auto& payment = Running<Purchases>().mPaymentKAC_;
                // The boost pack is chosen if the gift's pay tag is set, if the payment data is
                // absent, or if that data has no special gift. Otherwise the first payment window
                // is shown instead.
                if (offer.mCurStageFailedGiftPayTag_ || !payment || !payment->has_specialgift()) {
                    // Its button may have sold the pack before the queue's turn came, or its day may be over.
                    if (!GiftRuns(offer.mCurStageFailedGiftIndex_, offer.mCurStageFailedGiftStartTime_)) return {};
                    return Open("UI_OfferGift_BoostPack");
                }
                const std::string_view name = first_pay::WindowOf(Running<EquipmentBag>().mFirstPayGiftEquipTag_);
                // There may be no window name for the current gift tag; the handle then stays
                // empty, and InitOpened is still called with it.
                const auto window = name.empty() ? Handle<UI_WindowBase>{} : Open(name);
                first_pay::InitOpened(window, true, false);
                HomePopFlags& marks = Manager<HomePopFlags>();
                if (!marks.mIsShowFirstPaymanetGift_) {
                    marks.mIsShowFirstPaymanetGift_ = true;
                    SetShown(page->Mark_Hint_First_Payment, false);
                }
                return window;
            });
        }
    }
    // This stands outside the flag test, so the button is refreshed even when no window is queued.
    DoCheckStageFailedGiftLogic(true);
}

void Page_PlayOfferPopUps::DoCheckStageFailedGiftLogic(bool Check) {
    if (!Check) return;
    const FailureOffer& failure = Manager<FailureOffer>();
    ShowGiftButton(Btn_OfferGift_BoostPack, Text_EndTime_OfferGift_BoostPack, failure.mCurStageFailedGiftIndex_,
                   failure.mCurStageFailedGiftStartTime_);
}

// The login gift.

bool Page_PlayOfferPopUps::CheckIsLoginGiftAndPop() const {
    const int days = Manager<PersonFields>().mCumulativeLoginDays;
    // The index holds the login day last offered. On day 3 with index 0 the gift is due; once the
    // index is 3 the same day no longer counts, and day 7 is due again.
    return (days == 3 || days == 7) && days != Manager<GiftOffers>().mCurLoginGiftIndex_;
}

void Page_PlayOfferPopUps::CheckLoginGiftAndPop() {
    if (CheckIsLoginGiftAndPop()) {
        GiftOffers& gifts = Manager<GiftOffers>();
        // Index and start are written before the window is queued, so the day begins to run and
        // the button appears even if the window never gets its turn.
        gifts.mCurLoginGiftIndex_ = Manager<PersonFields>().mCumulativeLoginDays;
        gifts.mCurLoginGiftStartTime_ = NowS();
        analytics::TrackEvent(Format("show_login{0}", gifts.mCurLoginGiftIndex_));
        WaitAndQueue(*this, kLowPriority, [page = Handle<Page_PlayOfferPopUps>(this)]() -> Handle<UI_WindowBase> {
            if (IsTutoring() || !page || !RewardWindowsClear()) return {};
            // Its button may have sold the pack before the queue's turn came.
            const GiftOffers& offered = Manager<GiftOffers>();
            if (!GiftRuns(offered.mCurLoginGiftIndex_, offered.mCurLoginGiftStartTime_)) return {};
            return Open("UI_OfferGift_LoginPack");
        });
    }
    DoCheckLoginGiftLogic(true);
}

void Page_PlayOfferPopUps::DoCheckLoginGiftLogic(bool Check) {
    if (!Check) return;
    const GiftOffers& gifts = Manager<GiftOffers>();
    ShowGiftButton(Btn_OfferGift_LoginPack, Text_EndTime_OfferGift_LoginPack, gifts.mCurLoginGiftIndex_,
                   gifts.mCurLoginGiftStartTime_);
}

// Packs that remote settings announce.

void Page_PlayOfferPopUps::CheckToAutoPopFreepack_7days() {
    const BehaviourOffers& offers = Manager<BehaviourOffers>();
    if (offers.mPopFreepack7daysTag_ || !offers.mRemotePackage_freepack_7days) return;
    WaitAndQueue(
        *this, kPriority,
        [page = Handle<Page_PlayOfferPopUps>(this)]() -> Handle<UI_WindowBase> {
            if (IsTutoring() || !page || !RewardWindowsClear()) return {};
            // The tag is set when the window is about to open, not when it is queued. A turn that
            // returns early above leaves the pack free to be queued again.
            Manager<BehaviourOffers>().mPopFreepack7daysTag_ = true;
            SaveSection(ArchiveSection::eUserProperties);
            return UI_OfferGift_RemotePack::Open(Manager<BehaviourOffers>().mRemotePackage_freepack_7days);
        },
        [this] { return ExtendedGuard(); });
}

void Page_PlayOfferPopUps::CheckToAutoPopLuckyEpicBox() {
    const auto& box = Running<TimedOffers>().mLuckyEpicBoxData;
    // The box's times are compared in milliseconds, unlike the gifts and supplies, which count
    // seconds. The start is included and the end is not: a box from 1000 to 2000 may show at 1000
    // but not at 2000.
    const auto now = static_cast<uint64_t>(NowMs());
    if (Manager<HomePopFlags>().mAutoPopLuckyEpicBoxTag || Frontier() < 2 || !box || box->starttime() > now ||
        now >= box->endtime())
        return;
    WaitAndQueue(
        *this, kPriority,
        [page = Handle<Page_PlayOfferPopUps>(this)]() -> Handle<UI_WindowBase> {
            if (IsTutoring() || !page || !RewardWindowsClear()) return {};
            Manager<HomePopFlags>().mAutoPopLuckyEpicBoxTag = true;
            return Open("UI_Tips_MainShop_EpicChest");
        },
        [this] { return ExtendedGuard(); });
}

// Supplies.

bool Page_PlayOfferPopUps::CheckIsEquipSupply() {
    SupplyOffers& supply = Manager<SupplyOffers>();
    // The order matters: SetPurpleEquipSupplyData works on the shared manager and stands last, so
    // it runs only when every other condition holds. Nothing here moves the check time or starts
    // the supply; CheckEquipSupply does that.
    return !IsReviewPurchaseType() && !Manager<SavedBattle>().mInBattleTag_ &&
           NowS() - supply.mPurpleSupplyCheckTime_ > kPurpleCheckSeconds && supply.mEquipSupplyType_ < 1 &&
           supply.SetPurpleEquipSupplyData();
}

void Page_PlayOfferPopUps::CheckEquipSupply() {
    SupplyOffers& supply = Manager<SupplyOffers>();
    if (IsReviewPurchaseType() || Manager<SavedBattle>().mInBattleTag_ ||
        NowS() - supply.mPurpleSupplyCheckTime_ <= kPurpleCheckSeconds)
        return;
    // The check time moves even if no supply comes of it, so the next attempt has to wait more
    // than 172800 seconds, two days, either way.
    supply.mPurpleSupplyCheckTime_ = NowS();
    if (supply.mEquipSupplyType_ < 1 && supply.SetPurpleEquipSupplyData()) {
        supply.mEquipSupplyTime_ = NowS();
        // The queued function below looks for exactly this type, while DoEquipSupplyLogic treats
        // any type of 1 or more as a running supply.
        supply.mEquipSupplyType_ = 2;
        WaitAndQueue(
            *this, kPriority,
            []() -> Handle<UI_WindowBase> {
                // The supply's own button may have sold it before the queue's turn came, or it may have run out:
                // then there is nothing left to show.
                const SupplyOffers& offered = Manager<SupplyOffers>();
                if (offered.mEquipSupplyType_ != 2 || offered.mSupplyEquipments_.empty()) return {};
                const auto window = UI_OfferGift_YouNeed::Open();
                if (window) window->ShowPurpleEquipSupply();
                return window;
            },
            kSupplyWait);
    }
    // Saved on both paths, because the check time has changed even when no supply was started.
    SaveSection(ArchiveSection::eSupply);
}

void Page_PlayOfferPopUps::DoEquipSupplyLogic() {
    if (!HasManager() || !Tick(mEquipSupplyUpdateInterval_)) return;
    SupplyOffers& supply = Manager<SupplyOffers>();
    if (supply.mEquipSupplyType_ < 1) return SetShown(Btn_YouNeed, false);
    if (ShowSupplyButton(Btn_YouNeed, Text_EndTime_Need, supply.mEquipSupplyTime_)) return;
    // Type and goods are cleared together, so a window still in the queue finds nothing to show.
    // On the next tick the type is below 1 and the function returns early, so the expiry is saved
    // once.
    supply.mEquipSupplyType_ = 0;
    supply.mSupplyEquipments_.clear();
    SaveSection(ArchiveSection::eSupply);
}

// Follows the same course as the equipment supply, with eNone as the sign that none is running.
void Page_PlayOfferPopUps::DoEquipMTSupplyLogic() {
    if (!Tick(mEquipMTSupplyUpdateInterval_)) return;
    SupplyOffers& supply = Manager<SupplyOffers>();
    if (supply.mEquipMTSupplyType_ == GoodType::eNone) return SetShown(Btn_Material_Equip, false);
    if (ShowSupplyButton(Btn_Material_Equip, Text_EndTime_Material_Equip, supply.mEquipMTSupplyTime_)) return;
    supply.mEquipMTSupplyType_ = GoodType::eNone;
    SaveSection(ArchiveSection::eSupply);
}

void Page_PlayOfferPopUps::DoPlaneSupplyLogic() {
    if (!Tick(mPlaneSupplyUpdateInterval_)) return;
    GiftOffers& gifts = Manager<GiftOffers>();
    if (gifts.mPlaneGiftType_ == GiftType::eGt_none) return SetShown(Btn_Material_Plane, false);
    if (ShowSupplyButton(Btn_Material_Plane, Text_EndTime_Material_Plane, gifts.mPlaneSupplyTime_)) return;
    // This supply is kept with the gifts, so its end is saved in another section than the two
    // equipment supplies.
    gifts.mPlaneGiftType_ = GiftType::eGt_none;
    SaveSection(ArchiveSection::eOtherInfo);
}

void Page_PlayOfferPopUps::ShowLog(std::string_view text) const {
    Log::Info(Format("[ {0}:]{1}", NAME, text));
}

REGISTER_CLASS(Page_PlayOfferPopUps, Component);
