/*
 * Runs a sideways carousel of fighter packs for two windows. The shared base turns the subclass's
 * slots into pages, leaving out planes that are owned or hidden and products that are not found.
 * mChargeInfos and mAllPlane_ grow together, so one mIndex reads both. Each change of the centred
 * page sets mIndex and then refreshes rewards, prices, plane text and arrows. The subclasses
 * decide the slots, the purchases that close the window and the extra work: one reports the
 * centred pack to analytics, the other counts down and closes itself.
 */
#include "ui/shop/offers/FighterPackCarousels.h"

#include <algorithm>

#include "data/hangar/PlayerPlaneData.h"
#include "data/items/BaseItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/offers/BehaviourOffers.h"
#include "game/payments/Purchases.h"
#include "game/session/Calendar.h"
#include "game/session/RemoteSettings.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/outlets/Analytics.h"
#include "ui/hangar/ModelStage.h"
#include "ui/hangar/fleet/UI_Plane_Upgrade.h"
#include "ui/shop/offers/FighterPacks.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/scroll/ScrollRectCenter.h"

namespace {

constexpr int kStageSkillTable = 15;
// Seconds for which the scroll view stays disabled after the pages are built.
constexpr float kScrollWait = 0.2f;

using enum ChargeType;

}  // namespace

// What both carousels share.

void FighterPackCarousel::GuardedClose() {
    // The close wiring, a matching payment and the finished countdown all come through here, so
    // the click flag is cleared on each of these ways out.
    Manager<CurrentBattle>().IsClickResponse = false;
    Close(true);
}

void FighterPackCarousel::Init() {
    offer::WireClose(*this, {Btn_Close.Get()}, Panel.Get(), [this] { GuardedClose(); });
    Listen("PaymentResultWithPayload", [this](const std::string& text) {
        // The payload is turned into a pay id and then a charge type; a payment that the subclass
        // does not list leaves the window open.
        if (ClosesOn(offer::ChargeTypeOf(offer::LenientPayId(text)))) GuardedClose();
    });
    if (Btn_Buy) {
        Btn_Buy->OnClick.Add(this, [this] {
            // With no pack to show, mIndex is still 0 while the list is empty, so the range is
            // checked at the tap.
            if (mIndex < 0 || mIndex >= static_cast<int>(mChargeInfos.size())) return;
            offer::BuyConstructed(mChargeInfos[mIndex]->payID, mChargeInfos[mIndex]->rewards);
        });
    }
    if (Btn_Info) {
        Btn_Info->OnClick.Add(this, [this] {
            if (mIndex < 0 || mIndex >= static_cast<int>(mAllPlane_.size())) return;
            const auto record = Running<Roster>().GetPlaneDataByType(mAllPlane_[mIndex]);
            if (!record) return;
            if (const auto popup =
                    UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Plane_Upgrade>("UI_Plane_Upgrade")) {
                popup->InitWithData(record);
                popup->InitOnlyShowUI();
            }
        });
    }
    InitFighterPacks();
}

bool FighterPackCarousel::IsPlaneShow(PlaneType plane) const {
    return !Running<Roster>().IsPlaneGot(plane) && !Hidden(plane);
}

void FighterPackCarousel::InitFighterPacks() {
    const std::vector<Slot> slots = Slots();
    // Pictures and slots are paired by position alone, so a different count builds no pages at
    // all. Five slots need five pictures, in the order of Slots().
    if (mFighterImgs.size() != slots.size() || !Plane_ScrollView) return;
    mSrc = Plane_ScrollView->GetNode().GetComponent<ScrollRectScaleCenter>();
    const Handle<Node> content(&Plane_ScrollView->Content().GetNode());
    const Purchases& purchases = Running<Purchases>();
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        const Handle<Node>& picture = mFighterImgs[slot];
        const auto product = purchases.GetChargeInfoByType(slots[slot].product);
        // A slot needs both a known product and a plane on offer. If only the Sage is owned, the
        // five slots give Mirror, Light, Dark and Grey, and index 1 means the Light pack in both
        // lists.
        if (product && IsPlaneShow(slots[slot].plane)) {
            mChargeInfos.push_back(product);
            if (picture) {
                picture->SetParent(*content, Keep::eLocal);
                if (mSrc) mSrc->AddCell(picture);
            }
            mAllPlane_.push_back(slots[slot].plane);
        } else if (picture) {
            picture->SetActive(false);
        }
    }
    if (mSrc) {
        // Wired once the loop is done, so no refresh runs over half-filled lists.
        mSrc->OnIndexChanged = [this](int before, int now) { OnIndexChanged(before, now); };
        if (Btn_Left) {
            Btn_Left->OnClick.Add(this, [this] {
                if (mSrc && mSrc->CurIndex() - 1 >= 0) mSrc->ScrollToIndex(mSrc->CurIndex() - 1);
            });
        }
        if (Btn_Right) {
            Btn_Right->OnClick.Add(this, [this] {
                // With three cells and the last one centred, 2 + 1 < 3 fails and the tap does
                // nothing.
                if (mSrc && mSrc->CurIndex() + 1 < mSrc->CellCount()) mSrc->ScrollToIndex(mSrc->CurIndex() + 1);
            });
        }
    }
    StartRoutine(WaitToActiveScrollRectAndCheckShowPack());
    // The template is hidden but kept in the tree, because RefreshRewardsAndPrice finds it by the
    // same name to make its copies.
    if (const Handle<Node> cellTemplate = ModelStage::FindDeep(GetNode(), CellName())) cellTemplate->SetActive(false);
}

Routine FighterPackCarousel::WaitToActiveScrollRectAndCheckShowPack() {
    if (Plane_ScrollView) Plane_ScrollView->SetEnabled(false);
    co_await Seconds(kScrollWait);
    // The view is checked again, since it may have gone during the wait.
    if (Plane_ScrollView) Plane_ScrollView->SetEnabled(true);
}

void FighterPackCarousel::OnIndexChanged(int, int now) {
    // Must come first: both refreshes below read mIndex.
    mIndex = now;
    RefreshRewardsAndPrice();
    RefreshPlaneInfo();
    OnCentred();
    const int cells = mSrc ? mSrc->CellCount() : 0;
    // With three cells, the first page shows only the right arrow, the middle one both and the
    // last only the left; a single cell shows neither.
    Btn_Left.SetActive(cells > 1 && now != 0);
    Btn_Right.SetActive(cells > 1 && now != cells - 1);
}

void FighterPackCarousel::RefreshRewardsAndPrice() {
    if (mIndex < 0 || mIndex >= static_cast<int>(mChargeInfos.size())) return;
    const ChargePointInfo& product = *mChargeInfos[mIndex];
    const Handle<Node> cellTemplate = ModelStage::FindDeep(GetNode(), CellName());
    // Cells are kept in mItems and reused from page to page. A pack of four rewards makes four
    // cells, a following pack of two redraws two and hides the others, and a pack of three turns
    // the third on again.
    for (size_t index = 0; index < product.rewards.size(); ++index) {
        if (index < mItems.size() && mItems[index]) {
            mItems[index]->InitWithItemData(product.rewards[index]);
            mItems[index]->GetNode().SetActive(true);
            continue;
        }
        // Without a template no cells can be added, but the texts below are still set.
        if (!cellTemplate) break;
        const Handle<Node> cell = Instantiate(*cellTemplate, cellTemplate->Parent());
        const auto drawn = cell->GetComponent<FighterPackCell>();
        if (drawn) drawn->InitWithItemData(product.rewards[index]);
        cell->SetActive(true);
        cell->SetLocalScale(Vec3(1.f));
        mItems.push_back(drawn);
    }
    for (size_t index = product.rewards.size(); index < mItems.size(); ++index)
        if (mItems[index]) mItems[index]->GetNode().SetActive(false);
    if (Text_Desc_1) Text_Desc_1->SetText(fighter_packs::RewardLine(product.rewards));
    if (Text_OriginalPrice) Text_OriginalPrice->SetText(product.price_origin);
    if (Price) Price->SetText(product.price_real);
    OnPriceShown(product);
}

void FighterPackCarousel::RefreshPlaneInfo() {
    // An index outside the list falls back to PlaneGrey, so a description can still be shown.
    const PlaneType plane =
        mIndex >= 0 && mIndex < static_cast<int>(mAllPlane_.size()) ? mAllPlane_[mIndex] : PlaneType::PlaneGrey;
    const auto record = Running<Roster>().GetPlaneDataByType(plane);
    if (!record) return;
    if (Text_TMP_SkillDesc_FP) Text_TMP_SkillDesc_FP->SetText(record->mDescription_());
    // Only the first skill is pictured; a plane without skills leaves the icon untouched.
    if (record->mSkillList_.empty() || !Icon_PlaneSkill_FP) return;
    if (const auto skill = Storage::CreateBaseItem(kStageSkillTable, record->mSkillList_.front(), 1))
        skill->GetIcon(ItemLook::Into(Handle<Image>(Icon_PlaneSkill_FP.Get())));
}

// Every fighter's pack.

std::vector<FighterPackCarousel::Slot> UI_OfferGift_FighterPack_All::Slots() const {
    // This order is the order of the pages, and mFighterImgs has to follow it.
    return {{eMirrorkFighterPack, PlaneType::PlaneMagicMirror},
            {eSageFighterPack, PlaneType::PlaneSage},
            {eLightFighterPack, PlaneType::PlaneLightWing},
            {eDarkFighterPack, PlaneType::PlaneDarkblade},
            {eFighterPack, PlaneType::PlaneGrey}};
}

bool UI_OfferGift_FighterPack_All::Hidden(PlaneType plane) const {
    // The remote list is searched by the plane's number. The discount window does not override
    // Hidden, so this list has no effect there.
    return Manager<RemoteSettings>().mRemoteHidePlaneIds.contains(static_cast<int>(plane));
}

bool UI_OfferGift_FighterPack_All::ClosesOn(int chargeType) const {
    // A purchase of any of the five packs closes the window, whichever page is centred.
    for (const ChargeType type :
         {eFighterPack, eDarkFighterPack, eLightFighterPack, eSageFighterPack, eMirrorkFighterPack})
        if (chargeType == static_cast<int>(type)) return true;
    return false;
}

void UI_OfferGift_FighterPack_All::OnPriceShown(const ChargePointInfo& product) {
    // The product's index is compared as a charge type: the mirror pack shows the "new" badge and
    // the others show Text50.
    const bool isNew = product.index == static_cast<int>(eMirrorkFighterPack);
    TextNew.SetActive(isNew);
    Text50.SetActive(!isNew);
}

void UI_OfferGift_FighterPack_All::Update() {
    DoDotLogic();
}

void UI_OfferGift_FighterPack_All::DoDotLogic() {
    // OnCentred raises the flag and this waits while the view scrolls without lerping. Pages
    // passed in that time only raise the same flag again, so just the page centred at the end is
    // reported.
    if (!readyToDot || !mSrc || (!mSrc->IsLerping() && mSrc->IsOnScrolling())) return;
    readyToDot = false;
    if (mIndex < 0 || mIndex >= static_cast<int>(mAllPlane_.size())) return;
    switch (mAllPlane_[mIndex]) {
        case PlaneType::PlaneMagicMirror:
            return analytics::TrackEvent("show_magicmirror_pack");
        case PlaneType::PlaneSage:
            return analytics::TrackEvent("show_miracle_pack");
        case PlaneType::PlaneLightWing:
            return analytics::TrackEvent("show_brightwing_package");
        case PlaneType::PlaneDarkblade:
            return analytics::TrackEvent("show_fighter_pack2");
        case PlaneType::PlaneGrey:
            return analytics::TrackEvent("show_fighter_pack");
        default:
            return;
    }
}

// The day's discounted packs.

std::vector<FighterPackCarousel::Slot> UI_OfferGift_FighterPack_LimitOff::Slots() const {
    return {{eLightFighterPackOff, PlaneType::PlaneLightWing},
            {eDarkFighterPackOff, PlaneType::PlaneDarkblade},
            {eFighterPackOff, PlaneType::PlaneGrey}};
}

bool UI_OfferGift_FighterPack_LimitOff::ClosesOn(int chargeType) const {
    // Only the discounted products count; buying the regular pack of the same plane does not close
    // this window.
    return chargeType == static_cast<int>(eFighterPackOff) || chargeType == static_cast<int>(eDarkFighterPackOff) ||
           chargeType == static_cast<int>(eLightFighterPackOff);
}

void UI_OfferGift_FighterPack_LimitOff::Init() {
    FighterPackCarousel::Init();
    // The label's own text is kept as the pattern for the countdown before Update first writes
    // over it.
    if (Text_Countdown) leftTimeStr = Text_Countdown->GetText();
}

void UI_OfferGift_FighterPack_LimitOff::Update() {
    // The counter starts at 1.1, so the first frame already passes the check and shows the time;
    // after that the label changes about once a second.
    countTimeInterval += Time::Delta();
    if (countTimeInterval <= 1.f) return;
    countTimeInterval = 0.f;
    // The period runs from the stored offer time: 86000 seconds into it, 86400 - 86000 leaves 400.
    // At exactly 86400 the result is 0 and the window closes.
    const int64_t left =
        Manager<BehaviourOffers>().mShowRemotePlaneGiftTime_ + kPeriodSeconds - Calendar::GetTimeStamp(false);
    if (left < 1) return GuardedClose();
    if (Text_Countdown)
        offer::PutTime(*Text_Countdown, leftTimeStr, Calendar::FormatTimeHMS(static_cast<int32_t>(left)));
}

// The code here only reads mFighterImgs and never fills it.
REGISTER_CLASS(FighterPackCarousel, OfferWindow, mFighterImgs);
REGISTER_CLASS(UI_OfferGift_FighterPack_All, FighterPackCarousel);
REGISTER_CLASS(UI_OfferGift_FighterPack_LimitOff, FighterPackCarousel);
