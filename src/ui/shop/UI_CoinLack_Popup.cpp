#include "ui/shop/UI_CoinLack_Popup.h"

#include "engine/core/data/Register.h"
#include "framework/localization/Localizer.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/ServerSync.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

/// The way of the shortage trade that pays in gems.
constexpr int kGemTrade = 0;

}  // namespace

int UI_CoinLack_Popup::PriceOf(int needCount, int hangEarning) {
    // Ten minutes of idle gold at 16 a minute per gem; whole gems only, and a gem for what is left over, as the server
    // counts it: no amount of gold comes free.
    const int perGem = hangEarning * 16;
    return needCount > 0 && perGem > 0 ? (needCount + perGem - 1) / perGem : 0;
}

void UI_CoinLack_Popup::Init(int needCount, std::function<void()> successCallback) {
    mGoldCount_ = needCount;
    mDiamondCount_ = PriceOf(needCount, mHangEarning_);
    mSuccessCallback_ = std::move(successCallback);
    Redraw();
}

void UI_CoinLack_Popup::Init() {
    Btn_Close->OnClick.Add(this, [this] { CloseWindow(); });
    Panel->OnClick.Add(this, [this](const PointerEvent&) { CloseWindow(); });
    Btn_Buy->OnClick.Add(this, [this] { Buy(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { CloseWindow(); });
    Redraw();
}

void UI_CoinLack_Popup::Redraw() {
    if (Text_Count) Text_Count->SetText(Format(Localizer::Get("CoinLack_Count"), Counts::CountText(mGoldCount_)));
    if (Price_Button) Price_Button->SetPrice(mDiamondCount_, Running<Wallet>().DiamondCount());
    if (Text_GemNum) Text_GemNum->SetText(Counts::CountText(mDiamondCount_));
}

void UI_CoinLack_Popup::CloseWindow() {
    Manager<CurrentBattle>().IsClickResponse = false;
    UI_Manager::GetInstance()->RemoveWindowByObj(GetNode(), true);
}

void UI_CoinLack_Popup::Buy() {
    if (Running<Wallet>().DiamondCount() < mDiamondCount_) {
        Running<Tips>().ShowTips(Tips::kNotEnoughGemsTip, true);
        return;
    }
    const int price = mDiamondCount_;
    const int gold = mGoldCount_;
    // A copy: closing the window ends its members.
    const auto callback = mSuccessCallback_;
    const Handle<UI_CoinLack_Popup> self(this);
    const auto trade = [self, price, gold, callback] {
        auto& events = Manager<AnalyticsEvents>();
        if (price > 0)
            Running<Storage>().ConsumeStorageItem(ItemType::eDiamond, price, true, Format("gem_BuyGold_{0}", gold));
        events.GoodsChangeByTypeDoDot(ItemType::eDiamond, "BuyCoin", -price, false, false);
        if (gold > 0) Running<Storage>().AddItemToStorage(ItemType::eGold, gold, true);
        events.GoodsChangeByTypeDoDot(ItemType::eGold, "BuyCoin", gold, true, false);
        Manager<ServerSync>().Sync();
        if (self) {
            self->ShowLog(Format("bought {0} gold for {1} gems", gold, price));
            self->CloseWindow();
        }
        if (callback) callback();
    };
    if (!*SessionFlags::IsUseTcp) return trade();
    // The server books the trade too, or the next login would take the gold back; it is made here on its word.
    PlaneTcpOp::BuyLackGold(kGemTrade, gold, [trade](bool success) {
        if (success) return trade();
        Running<Tips>().ShowTips(Tips::kSilentTip);
    });
}

void UI_CoinLack_Popup::ShowLog(std::string_view text) const {
    Log::Info(Format("[ {0}:]{1}", NAME, text));
}

void UI_CoinLack_Popup::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_CoinLack_Popup, UI_WindowBase);
