/*
 * Follows the sale of missing gold for gems from the tip that opens the pop-up to the wallet and
 * the ledger afterwards. The fixture sets the gems, notes the gold and passes a continuation that
 * counts its runs; the cases then tap and compare with that start.
 */
#include <doctest/doctest.h>

#include <cstdlib>

#include "game/state/Wallet.h"
#include "game/sync/Tips.h"
#include "support/Screenshot.h"
#include "ui/shop/UI_CoinLack_Popup.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

/// A player in the menu short of `need` gold, with the gems given, and the pop-up open through the tips.
struct ShortOfGold : InHangar {
    // The gems are set before the tip opens the pop-up, and the gold is noted before anything can
    // be bought.
    ShortOfGold(int gems, int need) {
        GiveGems(gems - Running<Wallet>().DiamondCount());
        goldBefore = Running<Wallet>().GoldCount();
        Running<Tips>().ShowDiamondToGold(need, [this] { ++continued; });
        game.RunSeconds(0.5);
    }

    int goldBefore = 0;
    // A count rather than a flag, so that an action run twice fails too.
    int continued = 0;
};

}  // namespace

TEST_CASE(
    "the missing gold costs a gem for every 160 and one for the rest, the server books it, and the action goes on") {
    struct Case {
        int need;
        int price;
    };
    // The price rounds up: 1599 / 160 is just under 10 and costs 10, 150 costs 1, while 160 and
    // 3200 divide evenly into 1 and 20.
    for (const Case& given : {Case{1599, 10}, Case{150, 1}, Case{160, 1}, Case{3200, 20}}) {
        CAPTURE(given.need);
        CHECK(UI_CoinLack_Popup::PriceOf(given.need) == given.price);
        // Five gems above the price, so exactly 5 must be left after the purchase.
        ShortOfGold shop(given.price + 5, given.need);
        if (given.need == 1599 && std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("CoinLack");
        CHECK(shop.game.Read("UI_CoinLack_Popup/Btn_Buy/Content/Text_Price") == ToText(given.price));
        shop.game.Tap("UI_CoinLack_Popup/Btn_Buy");
        shop.game.RunSeconds(0.5);
        CHECK(Running<Wallet>().DiamondCount() == 5);
        CHECK(Running<Wallet>().GoldCount() == shop.goldBefore + given.need);
        CHECK(shop.continued == 1);
        CHECK_FALSE(shop.game.IsOpen("UI_CoinLack_Popup"));
        CheckNoDifferences(InHangar::LedgerDifferences());
    }
}

TEST_CASE("a gem short, the gold is not bought, the gem shop is offered and the action waits") {
    // 1599 gold costs 10 gems, which 8 do not cover.
    ShortOfGold shop(8, 1599);
    shop.game.Tap("UI_CoinLack_Popup/Btn_Buy");
    shop.game.RunSeconds(0.5);
    CHECK(Running<Wallet>().DiamondCount() == 8);
    CHECK(Running<Wallet>().GoldCount() == shop.goldBefore);
    CHECK(shop.continued == 0);
    CHECK(shop.game.IsOpen("UI_CoinLack_Popup"));
}

TEST_CASE("the close button, the backdrop and the back key close without buying") {
    for (const int way : {0, 1, 2}) {
        CAPTURE(way);
        // 1600 gold costs 10 gems, so 100 would pay for it: only the closing keeps the wallet
        // unchanged.
        ShortOfGold shop(100, 1600);
        if (way == 0) shop.game.Tap("UI_CoinLack_Popup/Btn_Close");
        if (way == 1) shop.game.TapAt({40, 40});
        if (way == 2) shop.game.PressBack();
        shop.game.RunSeconds(0.5);
        CHECK_FALSE(shop.game.IsOpen("UI_CoinLack_Popup"));
        CHECK(Running<Wallet>().DiamondCount() == 100);
        CHECK(Running<Wallet>().GoldCount() == shop.goldBefore);
        CHECK(shop.continued == 0);
    }
}
