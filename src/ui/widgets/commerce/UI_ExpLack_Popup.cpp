/*
 * Sells missing battle experience for gems. InitWithData has to come before Init, which writes the
 * count and the price from mCount. Buy tests the wallet and then either asks the server first or
 * goes straight on; both ways meet in OnBought, which takes the gems, adds the experience, runs
 * the callback and closes the window. The total is worked out from the count and the price per
 * point wherever it is needed, so nothing has to keep a stored sum up to date.
 */
#include "ui/widgets/commerce/UI_ExpLack_Popup.h"

#include "data/Tables.h"
#include "data/stages/StageData.h"
#include "engine/core/data/Register.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/ServerSync.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "tables/Stage.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

/// The gem shortage, which may open the gem shop.
constexpr int kLackGemsTip = 7;
constexpr int kDefaultGemsPerPoint = 10;
}  // namespace

void UI_ExpLack_Popup::InitWithData(int count, std::function<void()> callback) {
    mCount = count;
    mCallBack = std::move(callback);
}

void UI_ExpLack_Popup::Init() {
    mCostBaseDiamondV_ = kDefaultGemsPerPoint;
    const auto stage = Running<StageCatalogue>().GetCurrentStageData();
    if (stage && Manager<CurrentBattle>().IsNormalModeType()) {
        // A stage price of 0 or less leaves the default in force. For 15 missing points the
        // default of 10 makes 150 gems, and a stage price of 8 makes 120.
        const int price = Cell(tables::Stage::GemPrice, stage->mIndex_);
        if (price > 0) mCostBaseDiamondV_ = price;
    }
    Btn_Close->OnClick.Add(this, [this] { CloseWindow(); });
    Panel->OnClick.Add(this, [this](const PointerEvent&) { CloseWindow(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { CloseWindow(); });

    Text_Count->SetText(Format(ItemLook::FormatOf(Text_Count), Counts::CountText(mCount)));
    ShowPrice();
    // Gems bought from the shortage's shop while the window waits make the price payable at once.
    Listen("ChangeGoldOrDiamond", [this] { ShowPrice(); });
    Btn_Buy->OnClick.Add(this, [this] { Buy(); });
}

void UI_ExpLack_Popup::ShowPrice() {
    Price->SetPrice(TotalPrice(), Running<Wallet>().DiamondCount());
}

void UI_ExpLack_Popup::CloseWindow() {
    // Cleared before the test for a living window, so the flag is reset even when a late server
    // answer gets here after the window has closed.
    Manager<CurrentBattle>().IsClickResponse = false;
    if (!IsAlive()) return;
    UI_Manager::GetInstance()->RemoveWindowByObj(GetNode(), true);
}

void UI_ExpLack_Popup::Buy() {
    // Having exactly the price is enough: 150 gems pay for 150, while 149 lead to the tip and
    // leave the window open.
    if (Running<Wallet>().DiamondCount() < TotalPrice()) {
        Running<Tips>().ShowTips(kLackGemsTip, true);
        return;
    }
    if (*SessionFlags::IsUseTcp) {
        // The server books the gems; what it grants holds even when the window has closed meanwhile.
        const Pin pin(this);
        PlaneTcpOp::InGameShopConversion(TotalPrice(), [this, pin](bool success) {
            // A refusal takes no gems here, adds no experience and keeps the window open for
            // another try.
            if (!success) return void(Running<Tips>().ShowTips(Tips::kSilentTip, true));
            OnBought();
        });
        return;
    }
    OnBought();
}

void UI_ExpLack_Popup::OnBought() {
    // Read once, so the gems taken, the analytics and the log carry the same figure.
    const int price = TotalPrice();
    Running<Storage>().ConsumeStorageItem(ItemType::eDiamond, price, true, "gem_BuyStageExp");
    Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eDiamond, "buy_exp", -price, false, false);
    Manager<ServerSync>().Sync();
    // Added before the callback runs, because the purchase made there counts on this experience.
    Running<BattleTally>().mExpInBattle_ += mCount;
    // A copy: closing the window ends its members.
    if (const auto callback = mCallBack) callback();
    // The stage may be null, and the purchase then falls under the merchant's category. A price of
    // 150 is logged there as "Weapon_merchant_gems,value,150".
    const auto stage = Running<StageCatalogue>().GetCurrentStageData();
    const bool expedition = Manager<CurrentBattle>().IsMode(GameModeType::eActivityMode) && stage &&
                            stage->mActivityType_ == ActivityType::eExpedition;
    const std::string category = expedition ? "yzh_shop_gems" : "Weapon_merchant_gems";
    ShowLog(Format("{0},value,{1}", category, price));
    analytics::TrackOwnEvent(category, Format("value,{0}", price));
    CloseWindow();
}

void UI_ExpLack_Popup::ShowLog(std::string_view text) const {
    Log::Info(Format("[ {0}:]{1}", NAME, text));
}

void UI_ExpLack_Popup::OnDisposed() {
    // The handler registered in Init captures this window, so it must not outlive it.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_ExpLack_Popup, UI_WindowBase);
