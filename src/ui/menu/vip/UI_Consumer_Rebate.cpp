/*
 * Lets a player collect rewards that gem spending has unlocked. UI_Consumer_Rebate::Init copies a
 * template row for each entry of the local tier list, and the row's OnStart copies a template icon
 * for its rewards; both get their data through InitWithData before their own OnStart reads it.
 * Spent gems and claimed bits live in the carnival record of TimedOffers: rows draw from them, a
 * claim's reply overwrites them, and the window reads them to choose where to scroll. The
 * countdown runs apart from this, on an end time copied in Init.
 */
#include "ui/menu/vip/UI_Consumer_Rebate.h"

#include <algorithm>

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "engine/ui/canvas/UiRect.h"
#include "game/Facets.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/ServiceNotices.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/OfferLists.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Offers.pb.h"
#include "services/sdk/KeloSdk.h"
#include "ui/hangar/UI_Equip_Popup.h"
#include "ui/hangar/UI_Material_Popup.h"
#include "ui/menu/vip/TotalPayTiers.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace {}  // namespace

void CarnivalItemSAComponent::InitWithData(std::shared_ptr<BaseItemData> data, int bgIndex, int lightIndex) {
    mData = std::move(data);
    BgIndex = bgIndex;
    LightIndex = lightIndex;
}

// Without data the icon takes no taps. BgIndex picks the background: 0 normal, 1 purple, 2 yellow,
// and another value shows none of them.
void CarnivalItemSAComponent::OnStart() {
    if (!mData) return;
    ItemLook::ShowGlyph(*Icon, ItemLook::GlyphOf(*mData));
    mData->GetIcon(ItemLook::Into(Icon.Get()));
    Text_Count->SetText(Counts::TileCountText(mData->mCount_));
    BgNormal.SetActive(BgIndex == 0);
    BgPurple.SetActive(BgIndex == 1);
    BgYellow.SetActive(BgIndex == 2);
    Light.SetActive(LightIndex > 0);
    if (const auto button = GetComponent<Button>()) button->OnClick.Add(this, [this] { OnTap(); });
}

void CarnivalItemSAComponent::OnTap() {
    if (const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(mData)) {
        if (const auto popup = UI_Manager::Open<UI_Equip_Popup>()) {
            popup->mIsChatShow_ = true;
            popup->InitWithData(piece, EquipGoodPos::eNone);
        }
    } else if (mData && mData->mBaseItemType_ == BaseItemType::eItem) {
        if (const auto popup = UI_Manager::Open<UI_Material_Popup>()) popup->InitWithData(mData, true);
    }
}

void CarnivalItemSAComponent::ShowLog(const std::string& content) const {
    Log::Info("[ CarnivalItemSAComponent:]{}", content);
}

void Quantity_ConsumedSAComponent::InitWithData(int index, int gemCount, std::vector<DataLinkList> rewards) {
    mIndex = index;
    GemCount = gemCount;
    Rewards = std::move(rewards);
}

void Quantity_ConsumedSAComponent::OnStart() {
    mCarnivalData = Running<TimedOffers>().mGemCarnivalData;
    if (!mCarnivalData) return;
    Text_Title->SetText(Format(ItemLook::CountedFormatOf(Text_Title, GemCount), Counts::CountText(GemCount)));
    RefreshUI();
    InitRewards();
    Btn_Claim->OnClick.Add(this, [this] { Claim(); });
}

// Derives the row's state afresh from the record, so it can run again after a claim. Not reached
// shows the progress and Btn_No_Claim; reached but unclaimed shows Btn_Claim and Bg_Activation;
// claimed shows Text_Getted. With GemCount 500 and 700 spent, both numbers are 500.
void Quantity_ConsumedSAComponent::RefreshUI() {
    if (!mCarnivalData) return;
    const auto spent = static_cast<int64_t>(mCarnivalData->comsumedgem());
    // One bit per tier, lowest first: a gotbit of 5, binary 101, marks tiers 0 and 2, since 5 >> 2
    // is 1, while 5 >> 1 is 2, whose low bit is 0.
    const bool claimed = (mCarnivalData->gotbit() >> (mIndex % 32) & 1u) != 0;
    const bool reached = spent >= GemCount;
    Gem_Progress.SetActive(!reached);
    // A tier that is reached reads as full, not as the gems spent beyond it.
    Text_Iimit->SetText(
        Format("{0}/{1}", Counts::CountText(std::min<int64_t>(spent, GemCount)), Counts::CountText(GemCount)));
    Text_Getted.SetActive(claimed);
    Btn_No_Claim.SetActive(!reached);
    Btn_Claim->GetNode().SetActive(!claimed && reached);
    Bg_Activation.SetActive(!claimed && reached);
}

// A link's first value goes into the item, the second picks the background and the third the
// light; a missing second or third counts as 0. Values 50, 2, 1 give an item made with 50, on
// yellow, with the light on. Links that yield no item are skipped before a copy is made, so they
// leave no empty icon.
void Quantity_ConsumedSAComponent::InitRewards() {
    CarnivalItem.SetActive(false);
    const Handle<Node> parent = CarnivalItem->Parent();
    for (const DataLinkList& link : Rewards) {
        if (link.values.empty()) continue;
        const auto item = Storage::CreateBaseItem(link.table, link.row, link.Value(0));
        if (!item) continue;
        const Handle<Node> copy = Instantiate(*CarnivalItem, parent);
        copy->SetActive(true);
        if (const auto icon = copy->GetComponent<CarnivalItemSAComponent>())
            icon->InitWithData(item, link.values.size() > 1 ? link.Value(1) : 0,
                               link.values.size() > 2 ? link.Value(2) : 0);
    }
}

// Changes nothing until the server answers, so the button keeps its state after a failed call.
// Without the TCP mode a tap has no effect.
void Quantity_ConsumedSAComponent::Claim() {
    if (!*SessionFlags::IsUseTcp) return;
    const int index = mIndex;
    // The row is held by a handle because the window can close before the reply comes; the goods
    // are then still shown and the record still updated, and just the redraw is skipped.
    PlaneTcpOp::GemCarnivalExchange(
        [self = Handle<Quantity_ConsumedSAComponent>(this), index](const PlaneTcp::MaybeItems& items,
                                                                   unsigned int consumedGem, unsigned int gotBit) {
            if (!items) {
                Running<Tips>().ShowTips(Tips::kSilentTip);
                return;
            }
            if (const Handle<UI_GotItem> got = UI_Manager::Open<UI_GotItem>()) {
                got->InitWithData(*items, true, true, {});
            } else {
                Manager<CollectPopUps>().ShowGotItemPop(*items);
            }
            // Both fields are written before RefreshUI, which reads them back to swap the claim
            // button for the claimed text.
            if (const auto& carnival = Running<TimedOffers>().mGemCarnivalData) {
                carnival->set_comsumedgem(consumedGem);
                carnival->set_gotbit(gotBit);
            }
            if (self) self->RefreshUI();
            analytics::TrackEvent("GmreBate", Format("text,Gmre_{0}", index + 1));
        },
        index);
}

void Quantity_ConsumedSAComponent::ShowLog(const std::string& content) const {
    Log::Info("[ Quantity_ConsumedSAComponent:]{}", content);
}

void UI_Consumer_Rebate::Init() {
    if (KeloSdk::Instance().HasNotch()) {
        if (const auto rect = Bg_Consumer_Rebate->GetComponent<UiRect>()) {
            Vec2 top = rect->OffsetMax();
            top.y -= Manager<MainMenuFlags>().mNotchAdaptY_;
            rect->SetOffsets(rect->OffsetMin(), top);
        }
    }
    if (RuleGroup) RuleGroup->SetAlpha(0.f);
    Popup_Rule->SetLocalScale(Vec3(0.f));
    Panel_Consumer_Rebate_Rule->GetNode().SetActive(false);
    const auto& carnival = Running<TimedOffers>().mGemCarnivalData;
    // The record's end time is divided down to the seconds that RedrawTimeLeft takes, so 90500
    // gives 90; 0 stands for no carnival and keeps the countdown off.
    mEndTime = carnival ? static_cast<int64_t>(carnival->endtime() / 1000) : 0;
    mTimeStr = ItemLook::FormatOf(Text_TimeRemaining);

    Btn_Info->OnClick.Add(this, [this] { ToggleRule(); });
    Btn_Close_Rule->OnClick.Add(this, [this] { ToggleRule(); });
    Panel_Consumer_Rebate_Rule->OnClick.Add(this, [this](const PointerEvent&) { ToggleRule(); });
    Btn_Close->OnClick.Add(this, [this] {
        if (!isRuleAct) Close(true);
    });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] {
        if (isRuleAct) return;
        if (Panel_Consumer_Rebate_Rule->GetNode().IsActive()) return ToggleRule();
        Close(true);
    });

    Quantity_Consumed.SetActive(false);
    const Handle<Node> content = Handle<Node>(&mScrollList->Content().GetNode());
    int index = 0;
    for (const auto& [gems, rewards] : Running<OfferLists>().GetGemCarnivalLocalDic()) {
        const Handle<Node> row = Instantiate(*Quantity_Consumed, content);
        row->SetActive(true);
        if (const auto tier = row->GetComponent<Quantity_ConsumedSAComponent>()) {
            tier->InitWithData(index, gems, rewards);
            mRows.push_back(tier);
        }
        ++index;
    }
    StartRoutine(ScrollToFirstClaimable());
    analytics::TrackEvent("GmreBate", "text,Gmre_Show");
    if (mEndTime >= 1) RedrawCountdown();
}

// Stops at the first row whose gems are spent and whose bit is clear. With rows at 100, 300 and
// 500 gems, 350 spent and a gotbit of 1, row 0 is already claimed and the result is 1.
int UI_Consumer_Rebate::FirstClaimable() const {
    const auto& carnival = Running<TimedOffers>().mGemCarnivalData;
    if (!carnival) return -1;
    for (size_t i = 0; i < mRows.size(); ++i) {
        if (!mRows[i]) continue;
        if (static_cast<uint32_t>(mRows[i]->GemCount) <= carnival->comsumedgem() &&
            (carnival->gotbit() >> (i % 32) & 1u) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// Waits a frame after Init has made the rows, then moves the content. Rows 0 to 2 and the result
// -1 leave the list where it is; row 3 gives 3 * 215 - 215 = 430, which keeps one row above the
// claimable one.
Routine UI_Consumer_Rebate::ScrollToFirstClaimable() {
    co_await NextFrame();
    mScrollList->SetEnabled(true);
    const int first = FirstClaimable();
    if (first >= 3)
        mScrollList->Content().SetAnchoredPosition(eAxisY, static_cast<float>(first) * kRowHeight - kRowHeight);
}

// The interval starts at 1, so the first frame with a positive delta already redraws; after that
// it takes more than a second each time. An end time below 1 stops it, which covers a missing
// carnival and the -1 that RedrawTimeLeft leaves at the end.
void UI_Consumer_Rebate::Update() {
    if (mEndTime < 1) return;
    mTimeInterval += Time::Delta();
    if (mTimeInterval <= 1.f) return;
    mTimeInterval = 0.f;
    RedrawCountdown();
}

// The expiry callback can outlive the window, hence the handle; UI_PlayerInfo is removed either
// way.
void UI_Consumer_Rebate::RedrawCountdown() {
    total_pay::RedrawTimeLeft(*Text_TimeRemaining, mTimeStr, mEndTime, [self = Handle<UI_Consumer_Rebate>(this)] {
        if (self) self->Close(true);
        UI_Manager::GetInstance()->RemoveWindowByName("UI_PlayerInfo", true, 0.f);
    });
}

// Opens or closes the rules by whether the panel is active at the call. isRuleAct blocks further
// calls, Btn_Close and the back key until settle clears it. Settle hangs on the scale tween
// because that lasts at least as long as the fade: 0.25 against 0.2 seconds on opening, 0.2 for
// both on closing. On closing, the panel stays active until then, or the motion would not be seen.
void UI_Consumer_Rebate::ToggleRule() {
    if (isRuleAct) return;
    isRuleAct = true;
    Btn_Close_Rule->SetInteractable(false);
    Panel_Consumer_Rebate_Rule->SetEnabled(false);
    Node& panel = Panel_Consumer_Rebate_Rule->GetNode();
    const bool opening = !panel.IsActive();
    const auto settle = [self = Handle<UI_Consumer_Rebate>(this), opening] {
        if (!self) return;
        if (!opening) self->Panel_Consumer_Rebate_Rule->GetNode().SetActive(false);
        self->isRuleAct = false;
        self->Btn_Close_Rule->SetInteractable(true);
        self->Panel_Consumer_Rebate_Rule->SetEnabled(true);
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

// The registered back key handler captures this window's bare pointer, so it has to go before the
// window does.
void UI_Consumer_Rebate::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

void UI_Consumer_Rebate::ShowLog(const std::string& content) const {
    Log::Info("[ UI_Consumer_Rebate:]{}", content);
}

REGISTER_CLASS(CarnivalItemSAComponent, Component);
REGISTER_CLASS(Quantity_ConsumedSAComponent, Component);
REGISTER_CLASS(UI_Consumer_Rebate, UI_WindowBase);
