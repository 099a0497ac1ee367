/*
 * Shows how far a player's payments reach along a ladder of spending tiers and lets the reached
 * ones be claimed. Init turns the record and the tier table into PayRewardData entries, draws the
 * progress bar from them and their segment heights, then gives each entry to a copied row, whose
 * OnStart borrows pooled tiles for the awards. Thresholds and the total are both in store
 * currency, so they compare directly. A claim goes through total_pay::ClaimTier, after which the
 * row redraws itself from the shared claim state; the countdown runs on its own in Update.
 */
#include "ui/menu/vip/UI_OfferGift_TotalPay.h"

#include <fmt/format.h>

#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "engine/animation/skeleton/SkeletonGraphic.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "engine/ui/canvas/UiRect.h"
#include "game/Facets.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/Calendar.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/ServiceNotices.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "protocol/common/Offers.pb.h"
#include "services/sdk/KeloSdk.h"
#include "tables/NewUserTotalPayTier.h"
#include "tables/TotalPayTier.h"
#include "ui/menu/vip/TotalPayTiers.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

constexpr float kRewardScale = 0.8f;
constexpr float kBarWidth = 80.f;
constexpr float kShowDelaySeconds = 1.5f;

// Rounds to two decimals by way of text: 1.236 becomes "1.24" and then 1.24.
float Cents(float value) {
    return std::stof(fmt::format("{:.2f}", value));
}

}  // namespace

void PayRewardData::Init(int index, const RewardItems& rewardData, float rate) {
    mIndex_ = index;
    mPrice_ = Cents(Cell(tables::TotalPayTier::Usd, index) * rate);
    mAwardList_ = total_pay::AwardsOf(rewardData);
}

void PayRewardData::InitNewUser(int index, const RewardItems& rewardData, float rate) {
    mIndex_ = index;
    mPrice_ = Cents(Cell(tables::NewUserTotalPayTier::Usd, index) * rate);
    mAwardList_ = total_pay::AwardsOf(rewardData);
}

// Length of the bar's stretch that leads to a tier. The first is 70; later ones depend on how many
// awards the tier before holds, with 104 added for each started group of three after the first: 3
// awards give 129, 4 give 129 + 104 = 233, 7 give 337.
float UI_OfferGift_TotalPay::SegmentHeight(int position, int previousAwards) {
    if (position == 0) return 70.f;
    if (previousAwards < 2) return 129.f;
    const int rows = (previousAwards - 1) / 3;
    return 129.f + 104.f * static_cast<float>(rows);
}

void UI_OfferGift_TotalPay::Init() {
    const float notch = Manager<MainMenuFlags>().mNotchAdaptY_;
    if (KeloSdk::Instance().HasNotch()) {
        for (Node* moved : {&*TitleGroup, &*TotalPay_GiftList}) {
            Vec3 at = moved->LocalPosition();
            at.y -= notch;
            moved->SetLocalPosition(at);
        }
        EmptyItem.SetActive(true);
        if (const auto rect = EmptyItem->GetComponent<UiRect>()) rect->SetSize({100.f, notch});
    }
    const bool newUser = total_pay::IsNewUser();
    analytics::TrackEvent(newUser ? "Newrecharge" : "Recharge", "text,Recharge_show");
    mTimeStr = ItemLook::FormatOf(Text_TimeRemaining);
    if (RuleGroup) RuleGroup->SetAlpha(0.f);
    Popup_Rule->SetLocalScale(Vec3(0.f));
    Panel_TotalPay_Rule->GetNode().SetActive(false);
    Bg_TotalPay_Unclaimed.SetActive(false);
    // Both forms of the event show the tiers of the record of all players.
    const auto record = Running<TimedOffers>().mTotalPayData;
    mEndTime = record ? static_cast<int64_t>(record->endtime() / 1000) : 0;
    Text_TotalPay_NextNum.SetActive(false);

    Btn_Back->OnClick.Add(this, [this] { Back(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] {
        if (isRuleAct) return;
        if (Panel_TotalPay_Rule->GetNode().IsActive()) return ToggleRule();
        Back();
    });
    Btn_Info->OnClick.Add(this, [this] { ToggleRule(); });
    Btn_Close_Rule->OnClick.Add(this, [this] { ToggleRule(); });
    Panel_TotalPay_Rule->OnClick.Add(this, [this](const PointerEvent&) { ToggleRule(); });

    const float rate = total_pay::Rate();
    // The position indexes both the record's rewards and the table's rows, so the loop below stops
    // at the shorter of the two: 8 rewards against 6 rows make 6 tiers.
    const int limit = RowCount(newUser ? tables::NewUserTotalPayTier::kTable : tables::TotalPayTier::kTable);
    const float total = rate * total_pay::DollarTotal();
    Text_Title_TotalPayNum->SetText(Format(ItemLook::FormatOf(Text_Title_TotalPayNum), total_pay::PriceText(total)));
    if (record) {
        for (int position = 0; position < record->totalpayrewards_size() && position < limit; ++position) {
            PayRewardData tier;
            if (newUser)
                tier.InitNewUser(position, record->totalpayrewards(position), rate);
            else
                tier.Init(position, record->totalpayrewards(position), rate);
            // Read before the push, while back() is still the tier before this one. mSegments and
            // mPayRewardDataList grow together, so index i means the same tier in both.
            const int previous =
                mPayRewardDataList.empty() ? 0 : static_cast<int>(mPayRewardDataList.back().mAwardList_.size());
            mSegments.push_back(SegmentHeight(position, previous));
            mPayRewardDataList.push_back(std::move(tier));
        }
    }
    float sum = 0.f;
    for (const float segment : mSegments) sum += segment;
    if (const auto rect = Slider_TotalPay->GetComponent<UiRect>()) rect->SetSize({kBarWidth, sum});
    // Reached tiers fill their segments whole, the next one by its share. With thresholds 5 and
    // 10, segments 70 and 233 and a total of 8, filled is 70 + 233 * 3 / 5 = 209.8, and the slider
    // stands at 209.8 / 303, about 0.69.
    float filled = 0.f;
    float previous = 0.f;
    for (size_t i = 0; i < mPayRewardDataList.size(); ++i) {
        const float threshold = mPayRewardDataList[i].mPrice_;
        if (threshold <= total) {
            filled += mSegments[i];
            previous = threshold;
            continue;
        }
        // With a total of 0 or more, previous is at most the total and threshold lies above it, so
        // the divisor stays positive.
        filled += mSegments[i] * (total - previous) / (threshold - previous);
        // Before the first payment the general description is left alone and no next amount is
        // shown.
        if (total > 0.f) {
            Text_Desc.SetActive(false);
            Text_TotalPay_NextNum.SetActive(true);
            Text_TotalPay_NextNum->SetText(
                Format(ItemLook::FormatOf(Text_TotalPay_NextNum), total_pay::PriceText(threshold - total)));
        }
        break;
    }
    Slider_TotalPay->SetValue(sum > 0.f ? filled / sum : 0.f);

    const Handle<Node> parent = Bg_TotalPay_Unclaimed->Parent();
    for (const PayRewardData& tier : mPayRewardDataList) {
        // The row gets its tier while the copy is still inactive, since OnStart gives up without
        // data.
        const Handle<Node> cell = Instantiate(*Bg_TotalPay_Unclaimed, parent);
        if (const auto row = cell->GetComponent<Bg_TotalPay_UnclaimedSAComponent>()) row->InitWithData(tier);
        cell->SetActive(true);
    }
    if (EmptyItem->IsActiveSelf()) EmptyItem->SetParent(parent, Keep::eLocal);
    if (mEndTime >= 1) RedrawCountdown();
}

// Redraws once more than a second has gathered; the excess is dropped. An end time below 1 means
// that there is no record or that the event was already reported as over.
void UI_OfferGift_TotalPay::Update() {
    if (mEndTime < 1) return;
    mTimeInterval += Time::Delta();
    if (mTimeInterval <= 1.f) return;
    mTimeInterval = 0.f;
    RedrawCountdown();
}

void UI_OfferGift_TotalPay::RedrawCountdown() {
    const bool running = total_pay::RedrawTimeLeft(*Text_TimeRemaining, mTimeStr, mEndTime,
                                                   [self = Handle<UI_OfferGift_TotalPay>(this)] {
                                                       if (self) self->Close(true);
                                                   });
    // The click flag is cleared as soon as the event is found over, without waiting for the notice
    // to be closed.
    if (!running) Manager<CurrentBattle>().IsClickResponse = false;
}

// The panel's active state decides the direction, and isRuleAct refuses further calls until the
// scale tween completes. Btn_Back still works meanwhile, so settle first looks whether the window
// is there. On closing, the panel is switched off in settle, as doing it earlier would hide the
// tween.
void UI_OfferGift_TotalPay::ToggleRule() {
    if (isRuleAct) return;
    isRuleAct = true;
    Node& panel = Panel_TotalPay_Rule->GetNode();
    const bool opening = !panel.IsActive();
    const auto settle = [self = Handle<UI_OfferGift_TotalPay>(this), opening] {
        if (!self) return;
        if (!opening) self->Panel_TotalPay_Rule->GetNode().SetActive(false);
        self->isRuleAct = false;
    };
    if (opening) {
        panel.SetActive(true);
        Tween(this).Fade(RuleGroup.Get(), 1.f, 0.2f);
        Tween(this).Scale(Popup_Rule.Get(), 1.f, 0.25f).SetEase(Ease::eOutBack).OnComplete(settle);
    } else {
        Tween(this).Fade(RuleGroup.Get(), 0.f, 0.2f);
        Tween(this).Scale(Popup_Rule.Get(), 0.f, 0.2f).SetEase(Ease::eInBack).OnComplete(settle);
    }
}

void UI_OfferGift_TotalPay::Back() {
    Manager<CurrentBattle>().IsClickResponse = false;
    Close(true);
}

void UI_OfferGift_TotalPay::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

void UI_OfferGift_TotalPay::ShowLog(const std::string& content) const {
    Log::Info("[ UI_OfferGift_TotalPay:]{}", content);
}

// An award that is neither ItemData nor equipment gets no tile. The tiles come from a pool, so
// each is kept in mRewardItems for OnDestroy to hand back.
void Bg_TotalPay_UnclaimedSAComponent::OnStart() {
    if (!mData) return;
    Btn_Claim->OnClick.Add(this, [this] { Claim(); });
    Text_Chest_PayNum->SetText(total_pay::PriceText(mData->mPrice_));
    for (const auto& award : mData->mAwardList_) {
        Handle<ItemShow> shown;
        if (const auto item = std::dynamic_pointer_cast<ItemData>(award)) {
            shown = ItemNormal::CreateItemFromPool(item);
        } else if (const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(award)) {
            const auto equip = ItemEquip::CreateItemEquipFromPool(piece);
            if (equip) equip->SetClickEnable(false);
            shown = equip;
        }
        if (!shown) continue;
        shown->GetNode().SetParent(RewardList.Get(), Keep::eLocal);
        ItemLook::PlaceAtCentre(shown->GetNode());
        shown->GetNode().SetLocalScale(Vec3(kRewardScale));
        mRewardItems.push_back(shown);
    }
    RefreshStatus(false);
}

void Bg_TotalPay_UnclaimedSAComponent::OnDestroy() {
    for (const auto& item : mRewardItems)
        if (item) item->PoolStore();
    mRewardItems.clear();
}

// A price equal to the total counts as reached, as it does for the bar. `act` is true after a
// successful claim: the chest then plays bx4 and goes on to bx5, while a row that starts already
// claimed shows bx5 at once.
void Bg_TotalPay_UnclaimedSAComponent::RefreshStatus(bool act) {
    if (!mData) return;
    const float total = total_pay::Rate() * total_pay::DollarTotal();
    const auto chest = GetNode().GetComponentInChildren<SkeletonGraphic>();
    const bool claimed = total_pay::IsClaimed(mData->mIndex_);
    if (mData->mPrice_ > total) {
        Btn_Claim->GetNode().SetActive(false);
        Btn_Unclaimed->GetNode().SetActive(true);
        if (chest) chest->Play("bx1", true, 0);
    } else if (!claimed) {
        Btn_Unclaimed->GetNode().SetActive(false);
        Btn_Claim->GetNode().SetActive(true);
        Bg_TotalPay_Claim.SetActive(true);
        if (chest) chest->Play("bx3", true, 0);
    } else {
        Btn_Unclaimed->GetNode().SetActive(false);
        Btn_Claim->GetNode().SetActive(false);
        Bg_TotalPay_Claimed.SetActive(true);
        if (chest && act) {
            chest->Play("bx4", false, 0);
            chest->Queue("bx5", true, 0);
        } else if (chest) {
            chest->Play("bx5", true, 0);
        }
    }
}

// The goods appear after 1.5 seconds. The answer may find the row gone, hence the handle; a claim
// that fails leaves the row as it was.
void Bg_TotalPay_UnclaimedSAComponent::Claim() {
    if (!mData) return;
    total_pay::ClaimTier(mData->mIndex_, mData->mAwardList_, kShowDelaySeconds, false, false,
                         [self = Handle<Bg_TotalPay_UnclaimedSAComponent>(this)](bool claimed) {
                             if (claimed && self) self->RefreshStatus(true);
                         });
}

void Bg_TotalPay_UnclaimedSAComponent::ShowLog(const std::string& content) const {
    Log::Info("[ Bg_TotalPay_UnclaimedSAComponent:]{}", content);
}

REGISTER_CLASS(UI_OfferGift_TotalPay, UI_WindowBase);
REGISTER_CLASS(Bg_TotalPay_UnclaimedSAComponent, Component);
