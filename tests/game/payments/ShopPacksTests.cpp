/*
 * Checks what the shop's gold and gem packs hand out, and how its products are named and priced.
 * The amount cases set a few fields on the running managers and compare the answers of shop_packs
 * with figures worked out by hand, so those fields must be set before the call that reads them.
 * The title and badge cases walk the product lists instead, and so judge the game's data as much
 * as its code.
 */
#include <doctest/doctest.h>

#include <map>
#include <regex>

#include "data/rewards/ChargePointInfo.h"
#include "data/rules/GoldPacks.h"
#include "data/shop/SellInfo.h"
#include "data/stages/StageData.h"
#include "framework/localization/Localizer.h"
#include "game/payments/PaymentHistory.h"
#include "game/payments/Purchases.h"
#include "game/payments/ShopPacks.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "support/framework/Language.h"
#include "support/game/NewPlayer.h"

TEST_CASE("a gold pack gives idle gold of eight hours times three for each pack further down, and its own gold") {
    NewPlayer game;
    // The idle rate is that of the stage reached, so the rate below is set on the same stage 2.
    Running<PlayerProgress>().mAchieveStage_ = 2;
    Running<StageCatalogue>().GetStageData(2)->mGoldCountPerHour_ = 750;  // 12.5 gold a minute
    // 12.5 a minute over 480 minutes is 6000. The next packs take three and nine times that, 18000
    // and 54000, and add their own 600 and 2000. Index 3 lies past the last pack and gives 0.
    CHECK(shop_packs::GoldPackAmount(0) == 6000 + 200);
    CHECK(shop_packs::GoldPackAmount(1) == 18000 + 600);
    CHECK(shop_packs::GoldPackAmount(2) == 54000 + 2000);
    CHECK(shop_packs::GoldPackAmount(3) == 0);
    // A fraction of a gold piece is rounded up.
    Running<StageCatalogue>().GetStageData(2)->mGoldCountPerHour_ = 751;
    // Eight hours at 751 make 6008 exactly, so 6010 is not that product rounded at its end: the
    // rounding up comes earlier in the sum.
    CHECK(shop_packs::GoldPackAmount(0) == 6010 + 200);
}

TEST_CASE("the server's gold stands unless it is within four of ours") {
    NewPlayer game;
    struct Case {
        int server;
        int granted;
    };
    // A server amount of 0 falls back to our 1000, far off as it is. 996 is exactly four away and
    // still gives ours, while 1005 is five away and stands.
    for (const Case c :
         {Case{0, 1000}, Case{1000, 1000}, Case{1003, 1000}, Case{996, 1000}, Case{1005, 1005}, Case{990, 990}}) {
        CAPTURE(c.server);
        CHECK(shop_packs::GoldToGrant(1000, c.server) == c.granted);
    }
}

TEST_CASE("a gem pack gives twice its gems until it is first bought") {
    NewPlayer game;
    const int plain = shop_packs::GemPackGems(2) / 2;
    // With a plain count of 0 both comparisons below would hold without proving anything.
    REQUIRE(plain > 0);
    // Bits are counted from the lowest: 0b011 marks packs 0 and 1 as bought and leaves pack 2
    // doubled, and 0b100 marks pack 2 itself.
    Manager<PaymentHistory>().mBoughtDoubleDiamondBit_ = 0b011;
    CHECK(shop_packs::GemPackGems(2) == plain * 2);
    Manager<PaymentHistory>().mBoughtDoubleDiamondBit_ = 0b100;
    CHECK(shop_packs::GemPackGems(2) == plain);
    CHECK(shop_packs::GemPackPayId(2) > 0);
    CHECK(shop_packs::GemPackPayId(6) == -1);
}

TEST_CASE("no product's title ends in a bare number, in any language that the shop is looked at in") {
    NewPlayer game;
    // A number at a title's end is a running count ("Piggy Bank 2"), unless the English title names it too: "Day 3
    // Login Pack" may well read "Anmeldepaket Tag 3".
    const std::regex numbered(R"(\d+([/-]\d+)?$)");
    REQUIRE(Running<Purchases>().mChargePointInfos_.size() > 200);
    std::map<int, std::string> english;
    // English has to come first, because the other languages' titles are held against the English
    // ones gathered in its round.
    for (const std::string_view language : {"English", "DE", "RU", "JA"}) {
        CAPTURE(language);
        UseLanguage(language);
        // A gem pack's title, to tell that the language's texts are the ones read.
        const std::string gems = Localizer::Get("PayId.Diamond1.Name");
        CHECK((language == "English") == (gems == "Handful of Gems"));
        for (const auto& [payId, product] : Running<Purchases>().mChargePointInfos_) {
            CAPTURE(payId);
            const std::string title = product->name();
            CAPTURE(title);
            CHECK(!title.empty());
            CHECK(title != product->nameKey);
            if (language == "English") english[payId] = title;
            std::smatch number;
            if (std::regex_search(title, number, numbered))
                CHECK(english[payId].find(number.str()) != std::string::npos);
        }
    }
    UseLanguage("English");
}

TEST_CASE("the second and third gold packs give the tenth and the fifth more gold a gem that their badges promise") {
    NewPlayer game;
    const auto& packs = Running<ShopCatalogue>().GetGoldSellInfo();
    REQUIRE(packs.size() == 3);
    // The shop's and the shortage shop's amounts, from no idle gold up to far more than the last stage brings.
    for (const float perMinute : {0.f, 1.f, 12.5f, 140.f, 10'000.f}) {
        CAPTURE(perMinute);
        for (const bool shortage : {false, true}) {
            CAPTURE(shortage);
            const auto perGem = [&](int index) {
                const int gold = shortage ? gold_packs::LackShopAmount(perMinute, index, packs[index]->mCount)
                                          : gold_packs::Amount(perMinute, index, packs[index]->mCount);
                return static_cast<double>(gold) / packs[index]->mCost;
            };
            // A tenth more is a factor of 1.1 and a fifth more is 1.2, both against the first
            // pack. Dividing by the cost first makes packs of different prices comparable.
            CHECK(perGem(1) >= 1.1 * perGem(0));
            CHECK(perGem(2) >= 1.2 * perGem(0));
        }
    }
}
