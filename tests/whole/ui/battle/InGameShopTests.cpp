#include <doctest/doctest.h>

#include "data/rewards/ChargePointInfo.h"
#include "framework/windows/UI_Manager.h"
#include "game/payments/ChargeType.h"
#include "game/payments/Purchases.h"
#include "game/session/SessionFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Wallet.h"
#include "support/Differences.h"
#include "support/LogWatch.h"
#include "support/game/NewPlayer.h"
#include "support/player/Journey.h"
#include "ui/battle/UI_InGame_Shop.h"
#include "whole/ui/battle/LoggedIn.h"

namespace {

/// The shop over a running battle, with the server switch off.
struct InBattleShop {
    explicit InBattleShop(int gems) {
        *SessionFlags::IsUseTcp = false;
        NewPlayer::Give(ItemType::eDiamond, gems - Running<Wallet>().DiamondCount());
        const Handle<Node> window = UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_InGame_Shop::kName);
        shop = window->GetComponent<UI_InGame_Shop>();
        game.RunSeconds(0.5);
        REQUIRE_FALSE(shop->GoldButtons().empty());
    }

    Journey game = Journey::InBattle(Journey::Stage{1});
    Handle<UI_InGame_Shop> shop;
};

}  // namespace

TEST_CASE("a gold pack takes its gems and gives gold that grows with the idle income, and none without the gems") {
    InBattleShop enough(5000);
    const int gold = Running<Wallet>().GoldCount();
    const int amount = enough.shop->GetGoldCount(0);
    CHECK(amount > 0);
    CHECK(enough.shop->GetGoldCount(static_cast<int>(enough.shop->GoldButtons().size())) == 0);
    enough.shop->GoldButtons()[0]->Self->Click();
    enough.game.RunSeconds(0.5);
    CHECK(Running<Wallet>().GoldCount() == gold + amount);
    CHECK(Running<Wallet>().DiamondCount() < 5000);

    // A server's figure within 4 of ours is taken as ours; one 5 off stands.
    for (const int off : {4, 5}) {
        const int before = Running<Wallet>().GoldCount();
        const LogWatch warned("is not ours");
        enough.shop->GoldSellBtnEvent(0, amount + off);
        CHECK(Running<Wallet>().GoldCount() - before == (off < 5 ? amount : amount + off));
    }
}

TEST_CASE("without the gems for a gold pack nothing is spent, and the back button closes the shop") {
    InBattleShop poor(0);
    const int gold = Running<Wallet>().GoldCount();
    poor.shop->GoldButtons()[0]->Self->Click();
    poor.game.RunSeconds(0.5);
    CHECK(Running<Wallet>().GoldCount() == gold);
    CHECK(Running<Wallet>().DiamondCount() == 0);
    // The shortage offers the gem shop on top; it goes first.
    CHECK(poor.game.IsOpen("UI_LackShop_Gem"));
    poor.game.Tap("UI_LackShop_Gem/Btn_Close");
    poor.game.RunSeconds(0.5);
    int exits = 0;
    poor.shop->SetCallBack([&] { ++exits; });
    poor.game.Tap("UI_InGame_Shop/Btn_Back");
    poor.game.RunSeconds(0.5);
    CHECK(exits == 1);
    CHECK_FALSE(poor.game.IsOpen("UI_InGame_Shop"));
}

TEST_CASE("each gem button shows the store's price of its pack") {
    InBattleShop shop(0);
    const auto& buttons = shop.shop->GemButtons();
    REQUIRE_FALSE(buttons.empty());
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        CAPTURE(i);
        const auto type = static_cast<ChargeType>(static_cast<int>(ChargeType::eDiamond1) + i);
        const auto product = Running<Purchases>().GetChargeInfoByType(type);
        REQUIRE(product);
        CHECK(buttons[i]->Text_TMP_Price->GetText() == product->price_real);
    }
}

TEST_CASE("a gold pack that the server sells after the shop has closed still takes its gems and brings its gold") {
    Journey game = Journey::InBattle(Journey::Stage{1});
    game.WaitForWave(0);
    LogInMidBattle(game);
    InHangar::GiveGems(5000 - Running<Wallet>().DiamondCount());
    const Handle<Node> window = UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_InGame_Shop::kName);
    const Handle<UI_InGame_Shop> shop = window->GetComponent<UI_InGame_Shop>();
    game.RunSeconds(0.5);
    REQUIRE_FALSE(shop->GoldButtons().empty());
    const int gold = Running<Wallet>().GoldCount();
    shop->GoldButtons()[0]->Self->Click();
    // The back key closes the shop before the server's word.
    game.PressBack();
    game.WaitUntilGone(UI_InGame_Shop::kName);
    game.RunSeconds(1);
    CHECK(Running<Wallet>().GoldCount() > gold);
    CHECK(Running<Wallet>().DiamondCount() < 5000);
    CheckNoDifferences(BattleLedgerDifferences());
}
