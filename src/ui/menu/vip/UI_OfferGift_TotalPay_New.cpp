/*
 * Shows the spending tiers of the running event as pages in a scroll view and lets the player
 * claim the ones already reached. Init turns the active record into tiers priced in the store's
 * currency, clones a page for each from ItemImg, then hooks up the buttons and the back key.
 * mIndex_ is the current page's position, shared by swipes, arrows and MoveToFirstOpen. A
 * successful claim sends TotalPayRefreshCurrentPage, which the window answers by moving to the
 * first tier still open. Update drives the countdown from mEndTime, which stays 0 without an
 * active record.
 */
#include "ui/menu/vip/UI_OfferGift_TotalPay_New.h"

#include <fmt/format.h>

#include "data/hangar/HangarTypes.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "framework/windows/UI_Window.h"
#include "game/Facets.h"
#include "game/flow/CurrentBattle.h"
#include "game/payments/Purchases.h"
#include "game/session/Calendar.h"
#include "game/session/GameQueries.h"
#include "game/session/ServiceNotices.h"
#include "game/session/SessionFlags.h"
#include "game/session/ShopPageIndex.h"
#include "game/session/TutorialFlags.h"
#include "game/state/Roster.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/PersonFields.h"
#include "game/sync/Tips.h"
#include "net/backend/BackEndGate.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Offers.pb.h"
#include "protocol/tcp/session/Sync.pb.h"
#include "ui/menu/vip/TotalPayTiers.h"
#include "ui/shop/offers/FirstPayGifts.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/scroll/ScrollRectCenter.h"

namespace {

/// A new player's event of three days or less reads the new players' own thresholds.
constexpr int64_t kShortestOwnSeconds = 259'201;
constexpr int kSpecialGiftPayId = 26;

std::string Category() {
    return total_pay::IsNewUser() ? "Newrecharge" : "Recharge";
}

}  // namespace

void UI_OfferGift_TotalPay_New::Init() {
    analytics::TrackEvent(Category(), "text,Recharge_show");
    // The label's own text is the format, so it is read here, before the first countdown writes
    // over it.
    mTimeStr = ItemLook::FormatOf(Text_TimeRemaining);
    Text_Desc_cn.SetActive(false);
    if (RuleGroup) RuleGroup->SetAlpha(0.f);
    Panel_TotalPay_New_Rule->GetNode().SetActive(false);
    Popup_Rule->SetLocalScale(Vec3(0.f));

    const auto record = total_pay::ActiveRecord();
    const float rate = total_pay::Rate();
    if (record) {
        mEndTime = static_cast<int64_t>(record->endtime() / 1000);
        // An event of exactly three days lasts 259,200 seconds, which is below 259,201 and still
        // counts as short; with one second more, ownTable is false.
        const bool ownTable =
            total_pay::IsNewUser() && mEndTime - static_cast<int64_t>(record->starttime() / 1000) < kShortestOwnSeconds;
        for (int i = 0; i < record->totalpayrewards_size(); ++i) {
            SharedList<BaseItemData> awards = total_pay::AwardsOf(record->totalpayrewards(i));
            // A skipped tier keeps its number: with goods only at 0 and 2, positions 0 and 1 hold
            // mIndex_ 0 and 2. Pages and arrows go by position, thresholds and claims by mIndex_.
            if (awards.empty()) continue;
            const std::optional<float> threshold = total_pay::ThresholdUsd(i, total_pay::IsNewUser(), ownTable);
            // A tier past the table has no threshold, and is not shown.
            if (!threshold) break;
            mTotalPayRewardDataList.push_back({i, rate * *threshold, std::move(awards)});
        }
    }

    Text_Title_TotalPayNum->SetText(
        Format(ItemLook::FormatOf(Text_Title_TotalPayNum), total_pay::PriceText(rate * total_pay::DollarTotal())));
    ItemImg.SetActive(false);
    const Handle<Node> parent = ItemImg->Parent();
    for (size_t position = 0; position < mTotalPayRewardDataList.size(); ++position) {
        const Handle<Node> cell = Instantiate(*ItemImg, parent);
        cell->SetActive(true);
        if (const auto tier = cell->GetComponent<ItemImgSAComponent>())
            tier->InitUI(static_cast<int>(position), mTotalPayRewardDataList[position]);
        mCells.push_back(cell);
        Reward_ScrollView->AddCell(cell);
    }
    Reward_ScrollView->SetCellCount();
    // Keeps mIndex_ in step with swipes. The handle is tested so that a call after the window is
    // gone does nothing.
    Reward_ScrollView->OnIndexChanged = [self = Handle<UI_OfferGift_TotalPay_New>(this)](int, int index) {
        if (!self) return;
        self->mIndex_ = index;
        self->RedrawArrows();
    };

    Btn_Left->OnClick.Add(this, [this] {
        if (mIndex_ > 0) MoveTo(mIndex_ - 1);
    });
    // The size is cast to int before 1 is taken off, so an empty list gives -1 and the press does
    // nothing; unsigned, it would wrap to a huge number.
    Btn_Right->OnClick.Add(this, [this] {
        if (mIndex_ < static_cast<int>(mTotalPayRewardDataList.size()) - 1) MoveTo(mIndex_ + 1);
    });
    Btn_Info->OnClick.Add(this, [this] { ToggleRule(); });
    Btn_Close_Rule->OnClick.Add(this, [this] { ToggleRule(); });
    Panel_TotalPay_New_Rule->OnClick.Add(this, [this](const PointerEvent&) { ToggleRule(); });
    Btn_Back->OnClick.Add(this, [this] { Back(); });
    Btn_GotoBuy->OnClick.Add(this, [this] { GoToBuy(); });
    // The back key is ignored while the rule panel is moving, closes that panel if it is open, and
    // otherwise closes the window.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] {
        if (ActType == PopType::eRule) return;
        if (Panel_TotalPay_New_Rule->GetNode().IsActive()) return ToggleRule();
        Back();
    });

    MoveToFirstOpen();
    Listen("TotalPayRefreshCurrentPage", [this] { MoveToFirstOpen(); });
    // The count-down shows from the first frame.
    if (mEndTime >= 1) RedrawCountdown();
}

// With a total of 10 and thresholds of 5, 10 and 20, of which only the first is claimed, this
// stops at position 1: 10 is reached, since equal counts, but not yet claimed.
void UI_OfferGift_TotalPay_New::MoveToFirstOpen() {
    const float total = total_pay::Rate() * total_pay::DollarTotal();
    for (size_t position = 0; position < mTotalPayRewardDataList.size(); ++position) {
        const auto& tier = mTotalPayRewardDataList[position];
        if (tier.mPrice_ > total || !total_pay::IsClaimed(tier.mIndex_)) {
            mIndex_ = static_cast<int>(position);
            break;
        }
    }
    MoveTo(mIndex_);
}

void UI_OfferGift_TotalPay_New::MoveTo(int index) {
    mIndex_ = index;
    RedrawArrows();
    Reward_ScrollView->ScrollToIndex(index);
}

void UI_OfferGift_TotalPay_New::RedrawArrows() {
    Btn_Left->GetNode().SetActive(mIndex_ != 0);
    Btn_Right->GetNode().SetActive(mIndex_ + 1 != static_cast<int>(mTotalPayRewardDataList.size()));
}

// Redraws once more than a second has gathered, then counts again from zero. mTimeInterval starts
// at 1, so the wait before the first redraw here is short.
void UI_OfferGift_TotalPay_New::Update() {
    if (mEndTime < 1) return;
    mTimeInterval += Time::Delta();
    if (mTimeInterval <= 1.f) return;
    mTimeInterval = 0.f;
    RedrawCountdown();
}

void UI_OfferGift_TotalPay_New::RedrawCountdown() {
    const bool running = total_pay::RedrawTimeLeft(*Text_TimeRemaining, mTimeStr, mEndTime,
                                                   [self = Handle<UI_OfferGift_TotalPay_New>(this)] {
                                                       if (self) self->Close(true);
                                                   });
    if (!running) Manager<CurrentBattle>().IsClickResponse = false;
}

// Opens or closes the rule panel, whichever it is not now. ActType is the lock: it stays eRule
// until settle runs, so another press or the back key has no effect while the panel is moving.
void UI_OfferGift_TotalPay_New::ToggleRule() {
    if (ActType != PopType::eNone) return;
    ActType = PopType::eRule;
    Btn_Close_Rule->SetInteractable(false);
    Panel_TotalPay_New_Rule->SetEnabled(false);
    Node& panel = Panel_TotalPay_New_Rule->GetNode();
    const bool opening = !panel.IsActive();
    const auto settle = [self = Handle<UI_OfferGift_TotalPay_New>(this), opening] {
        if (!self) return;
        if (!opening) self->Panel_TotalPay_New_Rule->GetNode().SetActive(false);
        self->ActType = PopType::eNone;
        self->Btn_Close_Rule->SetInteractable(true);
        self->Panel_TotalPay_New_Rule->SetEnabled(true);
    };
    // settle hangs on the longer tween of each pair: scale 0.25 s against fade 0.2 s when opening,
    // fade 0.3 s against scale 0.25 s when closing. On the shorter one, closing would deactivate
    // the panel before its fade had ended.
    if (opening) {
        panel.SetActive(true);
        Tween(this).Fade(RuleGroup.Get(), 1.f, 0.2f);
        Tween(this).Scale(Popup_Rule.Get(), 1.f, 0.25f).SetEase(Ease::eOutBack).OnComplete(settle);
    } else {
        Tween(this).Fade(RuleGroup.Get(), 0.f, 0.3f).OnComplete(settle);
        Tween(this).Scale(Popup_Rule.Get(), 0.f, 0.25f).SetEase(Ease::eInBack);
    }
}

// Returns true only if a gift window was opened, and GoToBuy then leaves the shop alone. It needs
// payment data with a special gift, mEquipMenuOpenTag_ set, the gift's pay id not yet listed, and
// a window name for the equip tag.
bool UI_OfferGift_TotalPay_New::OfferFirstPayGift() {
    const auto& kac = Running<Purchases>().mPaymentKAC_;
    if (!kac || !kac->has_specialgift() || !Manager<TutorialFlags>().mEquipMenuOpenTag_ ||
        Running<Purchases>().mHadPayIdForChapterGift_.contains(kSpecialGiftPayId))
        return false;
    const std::string_view window = first_pay::WindowOf(Running<EquipmentBag>().mFirstPayGiftEquipTag_);
    if (window.empty()) return false;
    // Shown once: the next start's login takes the mark as the server holds it.
    Manager<PersonFields>().IsHaveShowSpecialKAC = true;
    if (*SessionFlags::IsUseTcp) PlaneTcpOp::UpdateTeachVars();
    const Handle<Node> opened = UI_Manager::GetInstance()->CreateAndAddWindowByName(window);
    first_pay::InitOpened(opened, false, true);
    return static_cast<bool>(opened);
}

void UI_OfferGift_TotalPay_New::GoToBuy() {
    if (OfferFirstPayGift()) {
        analytics::TrackEvent("show_recharge_firstpack");
        return;
    }
    // The pop-ups are removed and the target is set first; the scroll request follows 2 frames
    // later. Its lambda captures nothing, so it does not depend on this window still being there.
    UI_Manager::GetInstance()->RemoveAllWindowByLayerName("PopUp");
    Manager<GameQueries>().GoToTarget(0);
    BackEndGate::PushActionDelayFrame(
        [] { UI_Manager::Refresh("UpdateShopUI_ScrollTo", ToText(ShopPageIndex::PageShopIndex_GemGroup)); }, 2);
}

void UI_OfferGift_TotalPay_New::Back() {
    Close(true);
}

void UI_OfferGift_TotalPay_New::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

void UI_OfferGift_TotalPay_New::ShowLog(const std::string& content) const {
    Log::Info("[ UI_OfferGift_TotalPay_New:]{}", content);
}

void UI_OfferGift_TotalPay_New::ClearUIComponents() {
    mCells.clear();
}

void ItemImgSAComponent::InitUI(int index, const TotalPayRewardData& payRewardData) {
    mData = payRewardData;
    // The formats are saved only once, because the labels are overwritten below and a later call
    // would read filled text.
    if (mTitleFormat_.empty()) mTitleFormat_ = ItemLook::FormatOf(Text_Stage_Title);
    if (mNeedFormat_.empty()) mNeedFormat_ = ItemLook::FormatOf(Text_NeedBuyNum);
    if (!mData.mAwardList_.empty()) {
        Text_Stage_Title->SetText(Format(mTitleFormat_, index + 1));
        // The first good goes to Key_Item and the rest to copies of the hidden Bg_General_Item, so
        // three goods give two copies.
        Key_Item->InitUI(mData.mAwardList_.front());
        Bg_General_Item->GetNode().SetActive(false);
        const Handle<Node> parent = Bg_General_Item->GetNode().Parent();
        for (size_t i = 1; i < mData.mAwardList_.size(); ++i) {
            const Handle<Node> copy = Instantiate(Bg_General_Item->GetNode(), parent);
            copy->SetActive(true);
            if (const auto icon = copy->GetComponent<Bg_General_ItemSAComponent>()) icon->InitUI(mData.mAwardList_[i]);
        }
    }
    const float total = total_pay::Rate() * total_pay::DollarTotal();
    const bool reached = mData.mPrice_ <= total;
    Text_NeedBuyNum->GetNode().SetActive(!reached);
    Slider_NeedBuy->GetNode().SetActive(!reached);
    if (reached) {
        const bool claimed = total_pay::IsClaimed(mData.mIndex_);
        Btn_Received->GetNode().SetActive(claimed);
        Btn_Claim->GetNode().SetActive(!claimed);
    } else {
        Btn_Received->GetNode().SetActive(false);
        Btn_Claim->GetNode().SetActive(false);
        const float missing = mData.mPrice_ - total;
        Text_NeedBuyNum->SetText(Format(mNeedFormat_, total_pay::PriceText(missing)));
        // The bar shows the share already paid: with a price of 20 and a total of 5, 15 is missing
        // and 1 - 15 / 20 gives 0.25. The test on the price keeps zero out of the division.
        Slider_NeedBuy->SetValue(mData.mPrice_ > 0.f ? 1.f - missing / mData.mPrice_ : 0.f);
    }
    // Cleared first, so that filling the page again does not leave two listeners that both claim
    // on one press.
    Btn_Claim->OnClick.Clear();
    Btn_Claim->OnClick.Add(this, [this] { Claim(); });
}

void ItemImgSAComponent::ShowClaimed() {
    Btn_Claim->GetNode().SetActive(false);
    Btn_Received->GetNode().SetActive(true);
}

// The page changes only when the claim succeeds; otherwise the button stays as it was. The refresh
// comes after ShowClaimed, and is sent even if this page is gone by then, since the window's
// listener does not need it.
void ItemImgSAComponent::Claim() {
    if (total_pay::IsClaimed(mData.mIndex_)) return;
    total_pay::ClaimTier(mData.mIndex_, mData.mAwardList_, 0.f, true, false,
                         [self = Handle<ItemImgSAComponent>(this)](bool claimed) {
                             if (!claimed) return;
                             if (self) self->ShowClaimed();
                             UI_Manager::Refresh("TotalPayRefreshCurrentPage");
                         });
}

void ItemImgSAComponent::ShowLog(const std::string& content) const {
    Log::Info("[ ItemImgSAComponent:]{}", content);
}

REGISTER_CLASS(UI_OfferGift_TotalPay_New, UI_WindowBase);
REGISTER_CLASS(ItemImgSAComponent, Component);
