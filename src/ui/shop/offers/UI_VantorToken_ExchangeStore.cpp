/*
 * Runs a store in which offers are exchanged for items the player holds, in a quantity set on a
 * pop-up panel. A row publishes its index, OprateRedeemDes opens the panel, CheckExchangeData
 * loads the offer and its limit, and Redeem sends the request. Two flags order all this: isPopAct
 * blocks a second toggle while the panel moves, and doAfterAct asks for a close once the opening
 * has ended. Server answers and tween ends come later, so they hold a handle to the window and
 * test it before use.
 */
#include "ui/shop/offers/UI_VantorToken_ExchangeStore.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "data/items/ItemData.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/controls/Button.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/Counts.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionServices.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/OfferLists.h"
#include "net/convert/RewardSets.h"
#include "ops/shop/ExchangeOps.h"
#include "protocol/common/Activities.pb.h"
#include "services/sdk/KeloSdk.h"
#include "ui/widgets/items/ItemShow.h"
#include "ui/widgets/lists/EquipmentListSources.h"

namespace {

constexpr int kServerFailureTip = 168;
constexpr int kGoldRow = 4;
constexpr int kDiamondRow = 5;
constexpr float kFadeSeconds = 0.2f;
constexpr float kOpenScaleSeconds = 0.2f;
constexpr float kCloseScaleSeconds = 0.25f;

/// What the player holds of a cost item: gems and gold by their row, other items by their kind.
int64_t Held(const BaseItemData& cost) {
    // Gems and gold are counted in the wallet, so their rows are tested before storage is asked. A
    // cost that is no ItemData, or that storage has no record of, counts as 0 held.
    if (cost.mDataIndex_ == kDiamondRow) return Running<Wallet>().DiamondCount();
    if (cost.mDataIndex_ == kGoldRow) return Running<Wallet>().GoldCount();
    const auto* item = dynamic_cast<const ItemData*>(&cost);
    if (!item) return 0;
    const auto held = Running<Storage>().GetStorageItemByType(item->mItemType_);
    return held ? held->mCount_ : 0;
}

// The whole text must be one number: "12" gives 12, while "12a", an empty text or a number too
// large for int gives 0. A minus sign is accepted, so callers check the range themselves.
int ReadCount(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

// Starts from the exchanges left and lowers the limit cost by cost. With 5 left, a cost of 30 and
// 100 held, 100 / 30 gives 3, so the result is 3. With only 20 held the result is -1, which tells
// the caller that not even one exchange can be paid.
int UI_VantorToken_ExchangeStore::MaxCount(const VantorExchange& offer) {
    int64_t most = offer.leftectimes();
    for (const auto& cost : RewardSets::ConvertFrom(offer.goods())) {
        // Costs that are null or not plain items do not limit the quantity.
        if (!cost || cost->mBaseItemType_ != BaseItemType::eItem) continue;
        const int64_t held = Held(*cost);
        if (held < cost->mCount_) return -1;
        most = std::min<int64_t>(most, cost->mCount_ > 0 ? held / cost->mCount_ : 0);
    }
    return static_cast<int>(most);
}

void UI_VantorToken_ExchangeStore::Init() {
    CheckNotch();
    offer::WireClose(*this, {Btn_Back.Get()}, nullptr, [this] { Back(); });
    if (Btn_Minus)
        Btn_Minus->OnClick.Add(this, [this] {
            // The buttons keep the quantity between 1 and exMaxCount, and the field is rewritten
            // even when the number did not change.
            if (exSelctedCount > 1) --exSelctedCount;
            ShowCount(exSelctedCount);
        });
    if (Btn_Plus)
        Btn_Plus->OnClick.Add(this, [this] {
            if (exSelctedCount < exMaxCount) ++exSelctedCount;
            ShowCount(exSelctedCount);
        });
    if (Btn_Maximum)
        Btn_Maximum->OnClick.Add(this, [this] {
            exSelctedCount = exMaxCount;
            ShowCount(exSelctedCount);
        });
    if (Bg_Input_Num) Bg_Input_Num->OnEndEdit.Add(this, [this](const std::string& text) { EndEdit(text); });
    if (Btn_Redeem) Btn_Redeem->OnClick.Add(this, [this] { Redeem(); });
    if (Btn_Close_Redeem) Btn_Close_Redeem->OnClick.Add(this, [this] { OprateRedeemDes(); });
    if (Panel_ExchangeStore_Redeem) {
        if (const auto area = Panel_ExchangeStore_Redeem->GetComponent<Button>())
            area->OnClick.Add(this, [this] { OprateRedeemDes(); });
    }
    Listen("VantorExchangeStore_Redeem", [this](const std::string& text) {
        // The index is stored before the panel is toggled, because the opening reads exIndex
        // through CheckExchangeData.
        exIndex = ReadCount(text);
        OprateRedeemDes();
    });
    // The first message fetches a new list from the server; the second only picks the valid offers
    // again from those already held.
    Listen("RefreshVantorExchangeList", [this](const std::string&) { OnRefreshList(); });
    Listen("TimeRefreshVantorExchangeList", [this](const std::string&) { ShowValidList(); });

    mExchangeList = Running<OfferLists>().GetValidVantorExchangeList();
    if (!mExchangeList.empty() && ExchangeStore)
        ExchangeStore->SetData(std::make_shared<SharedList<VantorExchange>>(mExchangeList));
    RefreshVantorCoinCount();
    if (Panel_ExchangeStore_Redeem) {
        // Transparent here and scaled to zero below: these are the values from which the opening
        // tweens rise to 1.
        if (const auto group = Panel_ExchangeStore_Redeem->GetComponent<CanvasGroup>()) group->SetAlpha(0.f);
    }
    if (PopupEx) PopupEx->SetLocalScale(Vec3(0.f));
}

void UI_VantorToken_ExchangeStore::CheckNotch() {
    if (!ExchangeStore || !KeloSdk::Instance().HasNotch()) return;
    if (const auto rect = ExchangeStore->GetNode().GetComponent<UiRect>()) {
        // Only the top edge moves down: with a notch height of 60, a top offset of 0 becomes -60
        // and the bottom offset stays.
        rect->SetOffsets(rect->OffsetMin(), rect->OffsetMax() - Vec2(0.f, Manager<MainMenuFlags>().mNotchAdaptY_));
    }
}

void UI_VantorToken_ExchangeStore::RefreshVantorCoinCount() {
    const auto coins = Running<Storage>().GetStorageItemByType(ItemType::eWeekCoin);
    if (Text_WeeklyNum) Text_WeeklyNum->SetText(Counts::CountText(coins ? coins->mCount_ : 0));
}

// Goes back one step at a time: with the panel open the first press closes the panel, and the next
// one closes the window. A press while the panel moves is ignored.
void UI_VantorToken_ExchangeStore::Back() {
    if (isPopAct) return;
    if (Panel_ExchangeStore_Redeem && Panel_ExchangeStore_Redeem->IsActiveSelf()) return OprateRedeemDes();
    Manager<CurrentBattle>().IsClickResponse = false;
    Close(true);
}

void UI_VantorToken_ExchangeStore::OprateRedeemDes() {
    if (isPopAct || !Panel_ExchangeStore_Redeem || !PopupEx) return;
    // Set before either tween starts and cleared only when the scale tween completes, so calls in
    // between return at the guard above.
    isPopAct = true;
    Node& panel = *Panel_ExchangeStore_Redeem;
    const Handle<CanvasGroup> group = panel.GetComponent<CanvasGroup>();
    const Handle<UI_VantorToken_ExchangeStore> self(this);
    if (!panel.IsActiveSelf()) {
        panel.SetActive(true);
        // Runs while isPopAct is set, so it cannot close the panel itself. It sets doAfterAct
        // instead, which the end of the opening tween reads.
        CheckExchangeData();
        if (group) Tween(this).Fade(group, 1.f, kFadeSeconds);
        Tween(this).Scale(*PopupEx, 1.f, kOpenScaleSeconds).SetEase(Ease::eOutBack).OnComplete([self] {
            if (!self) return;
            // Must be cleared before the call below, which would otherwise return at its guard and
            // leave the panel open.
            self->isPopAct = false;
            if (!self->doAfterAct) return;
            self->doAfterAct = false;
            self->OprateRedeemDes();
        });
        return;
    }
    if (group) Tween(this).Fade(group, 0.f, kFadeSeconds);
    Tween(this).Scale(*PopupEx, 0.f, kCloseScaleSeconds).SetEase(Ease::eInBack).OnComplete([self] {
        if (!self) return;
        // The panel stays active until it has shrunk, since an inactive one would not show the
        // movement.
        if (self->Panel_ExchangeStore_Redeem) self->Panel_ExchangeStore_Redeem->SetActive(false);
        self->isPopAct = false;
        // A close asked for during the closing is already met, so it is dropped rather than kept
        // for the next opening.
        self->doAfterAct = false;
    });
}

void UI_VantorToken_ExchangeStore::CheckExchangeData() {
    if (mExchangeList.empty() || exIndex < 0 || exIndex >= static_cast<int>(mExchangeList.size())) {
        doAfterAct = true;
        return;
    }
    curExData = mExchangeList[exIndex];
    const auto rewards = RewardSets::ConvertFrom(curExData->reward());
    if (!rewards.empty()) {
        // The item shown for the previous offer goes back to its pool before the handle is
        // overwritten.
        if (mShowObj) mShowObj->PoolStore();
        mShowObj = ItemShow::CreateItemShow(rewards.front());
        if (mShowObj && ItemRedeem) {
            mShowObj->GetNode().SetParent(*ItemRedeem, Keep::eLocal);
            mShowObj->GetNode().SetLocalPosition(Vec3(0.f));
        }
    }
    exSelctedCount = 1;
    ShowCount(1);
    // The exchanges left are the limit for an offer without costs; for the others MaxCount
    // replaces it below.
    exMaxCount = static_cast<int>(curExData->leftectimes());
    mNeedGoods = RewardSets::ConvertFrom(curExData->goods());
    if (mNeedGoods.empty()) return;
    const int most = MaxCount(*curExData);
    if (most < 0) {
        doAfterAct = true;
        return;
    }
    exMaxCount = most;
}

void UI_VantorToken_ExchangeStore::ShowCount(int count) {
    if (Bg_Input_Num) Bg_Input_Num->SetText(std::to_string(count));
}

// Brings typed text into range. With a limit of 3, "9" becomes 3, and "abc" reads as 0 and becomes
// 1. The field then shows the number in use, not the text typed.
void UI_VantorToken_ExchangeStore::EndEdit(const std::string& text) {
    int count = ReadCount(text);
    if (count < 1) count = 1;
    if (count > exMaxCount) count = exMaxCount;
    exSelctedCount = count;
    ShowCount(count);
}

void UI_VantorToken_ExchangeStore::Redeem() {
    if (!curExData) return;
    // Offer, quantity and row are copied as they are when the request is sent, because the player
    // can change them before the answer arrives.
    const Handle<UI_VantorToken_ExchangeStore> self(this);
    const std::shared_ptr<VantorExchange> offer = curExData;
    const int count = exSelctedCount;
    const int row = exIndex;
    PlaneTcp::ExchangeOps::VantorExchangeItem(
        [self, offer, count, row](bool ok) {
            if (!ok) return;
            // The offer's record is the one the rows show, and the exchange is made whether or not the store is open.
            offer->set_leftectimes(offer->leftectimes() > static_cast<uint32_t>(count)
                                       ? offer->leftectimes() - static_cast<uint32_t>(count)
                                       : 0);
            // Rows count from 0 and the event names from 1, so row 0 is reported as buy_vttoken_1.
            analytics::TrackEvent("buy_vttoken_" + std::to_string(row + 1));
            if (!self) return;
            self->RefreshVantorCoinCount();
            UI_Manager::Refresh("RefreshVantorExchangeItem", "");
            self->OprateRedeemDes();
        },
        curExData->id(), count);
}

void UI_VantorToken_ExchangeStore::ShowValidList() {
    // Replaces the list but not curExData, whose own shared pointer keeps the panel's offer alive.
    mExchangeList = Running<OfferLists>().GetValidVantorExchangeList();
    if (mExchangeList.empty()) return Close(true);
    if (ExchangeStore) ExchangeStore->SetData(std::make_shared<SharedList<VantorExchange>>(mExchangeList));
}

void UI_VantorToken_ExchangeStore::OnRefreshList() {
    // One request at a time: isRefreshing is set before sending and cleared by the answer.
    if (!SessionFlags::IsUseTcp || isRefreshing) return;
    isRefreshing = true;
    const Handle<UI_VantorToken_ExchangeStore> self(this);
    PlaneTcp::ExchangeOps::GetVantorExchangeList([self](const std::optional<SharedList<VantorExchange>>& list) {
        if (!self) return;
        // Cleared before the result is looked at, so that a failed answer does not block later
        // refreshes.
        self->isRefreshing = false;
        if (!list) return SessionServices::ShowTips(kServerFailureTip);
        // A moving panel cannot be toggled, so the close is left to doAfterAct; a panel at rest is
        // closed directly.
        if (self->isPopAct) {
            self->doAfterAct = true;
        } else if (self->Panel_ExchangeStore_Redeem && self->Panel_ExchangeStore_Redeem->IsActiveSelf()) {
            self->OprateRedeemDes();
        }
        // The new offers go into OfferLists first, because ShowValidList reads them back from
        // there.
        Running<OfferLists>().CheckVantorExchangeList(*list);
        self->ShowValidList();
    });
}

void UI_VantorToken_ExchangeStore::OnOfferDisposed() {
    // The pooled item hangs under this window's node, so it is returned when the window is
    // disposed of.
    if (mShowObj) mShowObj->PoolStore();
    mShowObj = {};
}

REGISTER_CLASS(UI_VantorToken_ExchangeStore, OfferWindow);
