/*
 * Covers the shop offered when gold runs short: how its amounts are reckoned, how its rows look,
 * and what a purchase by gems, ticket or video brings. Most cases open the window in a running
 * menu, click a row, wait for the answer and compare the wallet and the free claims with values
 * noted before. The claims left for the day decide whether a free row stands before the three
 * offers, which shifts the row indices by one. What a test grants must go both to the player and
 * to the server's ledger, because several cases end by comparing the two.
 */
#include <doctest/doctest.h>

#include <cstdlib>

#include "backend/handlers/ItemRows.h"
#include "data/rules/GoldPacks.h"
#include "data/shop/SellInfo.h"
#include "framework/windows/UI_Manager.h"
#include "game/payments/ShopPacks.h"
#include "game/session/Counts.h"
#include "game/session/MenuMarks.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/sync/DailyAllowances.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "services/sdk/KeloSdkListener.h"
#include "support/Screenshot.h"
#include "support/ui/WindowCheck.h"
#include "ui/shop/UI_LackShop_Coin.h"
#include "ui/widgets/kit/ButtonLook.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

/// Gems as a purchase brings them, here and on the server.
void GrantGems(int gems) {
    Running<Storage>().AddItemToStorage(ItemType::eDiamond, gems, false);
    // The same gems on the server's side; without them the ledger would differ from the wallet,
    // and the server would not know of gems the player can see.
    InHangar::OnServer([gems](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eDiamond, 0, gems); });
}

// One ticket on both sides. Goods are booked under a key made from their item row, where the gems
// above pass 0.
void GiveTicket() {
    Running<Storage>().AddItemToStorage(ItemType::eMovieTicket, 1, false);
    InHangar::OnServer([](backend::Ledger& ledger) {
        ledger.Grant(backend::Holding::eGoods, backend::GoodsKey(backend::ItemRow::eMovieTicket), 1);
    });
}

}  // namespace

TEST_CASE("an offer of the gold shortage shop is a minute's more idle gold, over 8 hours, tripled down the list") {
    struct Case {
        float perMinute;
        int index;
        int base;
        int gold;
    };
    // The amounts work out as (perMinute + 1) * 480 minutes * 3 to the power of index, plus base.
    // For 2.5 at index 1 that is 3.5 * 480 = 1680, times 3 is 5040, plus 500 is 5540. At index 2
    // with no income it is 480 * 9 + 1000 = 5320. The last case gives 1.33 * 480 = 638.4, and its
    // 639 shows that a fraction rounds up.
    for (const Case& c :
         {Case{2.5f, 0, 100, 1780}, Case{2.5f, 1, 500, 5540}, Case{0.f, 2, 1000, 5320}, Case{0.33f, 0, 0, 639}}) {
        CAPTURE(c.index);
        CHECK(gold_packs::LackShopAmount(c.perMinute, c.index, c.base) == c.gold);
    }
}

TEST_CASE_FIXTURE(InHangar, "the free row repeats the first offer without a price, and the offers carry their marks") {
    const auto shop = Open<UI_LackShop_Coin>(UI_LackShop_Coin::NAME);
    game.RunSeconds(0.6);
    // One row is added before the offers, so four rows stand for three offers and a priced row's
    // position is its offer index plus one.
    REQUIRE(shop->mAddValue_ == 1);
    const auto& rows = shop->Rows();
    REQUIRE(rows.size() == 4);
    struct Expected {
        int offer;
        bool free, price, mark, ten, twenty;
    };
    // Offer 0 appears twice, first free and then priced, and carries no mark either time; offer 1
    // shows the ten and offer 2 the twenty.
    const Expected expected[] = {{0, true, false, false, false, false},
                                 {0, false, true, false, false, false},
                                 {1, false, true, true, true, false},
                                 {2, false, true, true, false, true}};
    for (int position = 0; position < 4; ++position) {
        CAPTURE(position);
        const auto& row = rows[position];
        const Expected& want = expected[position];
        CHECK(row->mOfferIndex == want.offer);
        CHECK(row->Text_VideoFree->IsActiveSelf() == want.free);
        CHECK(row->Price->IsActiveSelf() == want.price);
        CHECK(row->Img_Offer->IsActiveSelf() == want.mark);
        CHECK(row->Text_Offer10->IsActiveSelf() == want.ten);
        CHECK(row->Text_Offer20->IsActiveSelf() == want.twenty);
        CHECK(row->Text_TMP_CoinNum->GetText() == Counts::CountText(UI_LackShop_Coin::GetGoldCount(want.offer)));
    }
    // A row's gold keeps its form when the shop looks again at what it may open.
    UI_Manager::Refresh("CheckOpen");
    for (const auto& row : rows) {
        CAPTURE(row->mOfferIndex);
        CHECK(row->Text_TMP_CoinNum->GetText() == Counts::CountText(UI_LackShop_Coin::GetGoldCount(row->mOfferIndex)));
    }
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("LackShopCoin");
}

TEST_CASE_FIXTURE(InHangar,
                  "gold bought in the shortage shop is the server's: for gems the gold packs' own, for the last free "
                  "ticket the shop's first offer") {
    const auto shop = Open<UI_LackShop_Coin>(UI_LackShop_Coin::NAME);
    game.RunSeconds(0.6);
    const int before = Running<Wallet>().GoldCount();
    // Exactly the price of the offer bought next, so the wallet must end at 0.
    GiveGems(80);
    // Row 2 is offer 1, because the free row comes first. The click only raises the question; the
    // gems go after its confirm button is tapped.
    shop->Rows()[2]->mButton->OnClick();
    game.RunSeconds(0.5);
    game.Tap("UI_Tips_SpendGem/Btn_Confirm");
    game.RunSeconds(1);
    CHECK(Running<Wallet>().DiamondCount() == 0);
    // The server sells the offer by the shop page's rule, not this shop's, and the window grants what it sold.
    const int bought = shop_packs::GoldPackAmount(1);
    // If both rules gave the same amount, the next check could not tell which of them the gold
    // followed.
    REQUIRE(bought != UI_LackShop_Coin::GetGoldCount(1));
    CHECK(Running<Wallet>().GoldCount() == before + bought);
    UI_Manager::GetInstance()->RemoveWindowByName("UI_GotItem");
    game.RunSeconds(0.5);

    // One claim left, so the ticket below uses up the last one and the list has to change.
    Manager<DailyAllowances>().mAdGetCoinTimesByLackCoin = 1;
    GiveTicket();
    // With a ticket held no video is asked for: nothing is tapped between this click and the gold.
    shop->Rows()[0]->mButton->OnClick();
    game.RunSeconds(1);
    CHECK(Running<Storage>().GetMovieTicketCount() == 0);
    // The two purchases follow different rules: the first adds the shop page's amount, the ticket
    // adds this shop's own amount for offer 0.
    CHECK(Running<Wallet>().GoldCount() == before + bought + UI_LackShop_Coin::GetGoldCount(0));
    CHECK(Manager<DailyAllowances>().mAdGetCoinTimesByLackCoin == 0);
    // Hidden rows stay in Rows(), so the indices do not shift and row 2 is still the offer bought
    // above.
    CHECK_FALSE(shop->Rows()[0]->GetNode().IsActiveSelf());
    CHECK_FALSE(shop->Rows()[1]->GetNode().IsActiveSelf());
    CHECK(shop->Rows()[2]->GetNode().IsActiveSelf());
    // The two rows left fill the list, which ends under them.
    game.Step(2);
    const Handle<Node> list = shop->GetNode().FindDescendant("List");
    CHECK(BareShare(*list, *list) < 0.05f);
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(InHangar, "without a free claim the shortage shop's frame ends under its three offers") {
    // Set before the shop opens, so that it builds three rows and no free one; row and offer
    // indices are then the same.
    Manager<DailyAllowances>().mAdGetCoinTimesByLackCoin = 0;
    const auto shop = Open<UI_LackShop_Coin>(UI_LackShop_Coin::NAME);
    game.RunSeconds(0.6);
    REQUIRE(shop->Rows().size() == 3);
    const Handle<Node> list = shop->GetNode().FindDescendant("List");
    CHECK(BareShare(*list, *list) < 0.05f);
}

TEST_CASE_FIXTURE(InHangar, "an offer whose gems the player does not hold is red on a grey face until the gems come") {
    Manager<DailyAllowances>().mAdGetCoinTimesByLackCoin = 0;
    const auto shop = Open<UI_LackShop_Coin>(UI_LackShop_Coin::NAME);
    game.RunSeconds(0.6);
    const auto& offers = Running<ShopCatalogue>().GetGoldSellInfo();
    REQUIRE(shop->Rows().size() == 3);
    // Enough for the first offer and not for the last.
    const int held = Running<Wallet>().DiamondCount();
    // Tops up to the first offer's price only when the player holds less, and on both sides.
    if (held < offers[0]->mCost) GrantGems(offers[0]->mCost - held);
    // Guards the setup: a player who could already pay for the last offer would have no row in the
    // state under test.
    REQUIRE(Running<Wallet>().DiamondCount() < offers[2]->mCost);
    game.RunSeconds(0.2);
    // Reads the row anew at each call and pairs the face with the price's colour, so that two
    // rows, or one row before and after a grant, can be compared in one step.
    const auto looks = [&](int row) {
        const auto& shown = shop->Rows()[row];
        return std::pair(button_look::LooksAbleToAct(*shown->Price), shown->Text_TMP_Price->GetColor());
    };
    const auto [firstAble, firstColour] = looks(0);
    const auto [lastAble, lastColour] = looks(2);
    CHECK(firstAble);
    CHECK_FALSE(lastAble);
    CHECK(firstColour != lastColour);
    CHECK(shop->Rows()[2]->Text_TMP_Price->GetText() == std::to_string(offers[2]->mCost));
    // Still tappable: its question is asked, and its answer says what is lacking.
    shop->Rows()[2]->mButton->OnClick();
    game.RunSeconds(0.5);
    CHECK(game.IsOpen("UI_Tips_SpendGem"));
    game.Tap("UI_Tips_SpendGem/Btn_Cancel");
    game.RunSeconds(0.5);
    // The grant alone covers the last offer's price, whatever was held before.
    GrantGems(offers[2]->mCost);
    game.RunSeconds(0.2);
    // Both offers can be paid for now, so they must look alike; comparing them avoids naming a
    // colour here.
    CHECK(looks(2) == looks(0));
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("LackShopCoin_Held");
}

TEST_CASE_FIXTURE(InHangar,
                  "the free row's video gives the first offer's gold, and the view counts among the month's") {
    const auto shop = Open<UI_LackShop_Coin>(UI_LackShop_Coin::NAME);
    game.RunSeconds(0.6);
    const int before = Running<Wallet>().GoldCount();
    const int viewsBefore = Manager<MenuMarks>().mShowAdTimes_;
    // A single claim, so that the view must bring the count to 0.
    Manager<DailyAllowances>().mAdGetCoinTimesByLackCoin = 1;
    shop->Rows()[0]->mButton->OnClick();
    game.WaitFor("UI_PretendAd/Btn_Confirm");
    game.Tap("UI_PretendAd/Btn_Confirm");
    // The gold comes with the server's answer at no fixed moment, so this polls for up to 5
    // seconds; the exact amount is checked next.
    REQUIRE(game.RunUntil([&] { return Running<Wallet>().GoldCount() > before; }, 5));
    CHECK(Running<Wallet>().GoldCount() == before + UI_LackShop_Coin::GetGoldCount(0));
    CHECK(Manager<MenuMarks>().mShowAdTimes_ == viewsBefore + 1);
    CHECK(Manager<DailyAllowances>().mAdGetCoinTimesByLackCoin == 0);
    game.RunSeconds(1);
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(
    InHangar, "gold bought for gems or the free ticket comes also when the shortage shop closes before the answer") {
    for (const bool byTicket : {false, true}) {
        CAPTURE(byTicket);
        const auto shop = Open<UI_LackShop_Coin>(UI_LackShop_Coin::NAME);
        game.RunSeconds(0.6);
        const int before = Running<Wallet>().GoldCount();
        // The ticket claims offer 0 at this shop's own amount; the gems buy offer 1 at the shop
        // page's amount. The expected gold has to follow the same split.
        const int offer = byTicket ? 0 : 1;
        const int gold = byTicket ? UI_LackShop_Coin::GetGoldCount(0) : shop_packs::GoldPackAmount(offer);
        if (byTicket) {
            Manager<DailyAllowances>().mAdGetCoinTimesByLackCoin = 1;
            GiveTicket();
            shop->Rows()[0]->mButton->OnClick();
        } else {
            GiveGems(80);
            shop->Rows()[2]->mButton->OnClick();
            game.RunSeconds(0.5);
            game.Tap("UI_Tips_SpendGem/Btn_Confirm");
        }
        // The shop is removed right after the request, with no time run in between, so the gold
        // has to arrive without the window that asked for it.
        UI_Manager::GetInstance()->RemoveWindowByName(UI_LackShop_Coin::NAME, true);
        game.Step();
        // An empty handle shows that the window is really gone; if it still lived, the case would
        // prove nothing about a late answer.
        REQUIRE_FALSE(shop);
        game.RunSeconds(1);
        UI_Manager::GetInstance()->RemoveWindowByName("UI_GotItem");
        game.RunSeconds(0.5);
        // `before` is read anew on each pass, so the gold of the first pass does not count in the
        // second.
        CHECK(Running<Wallet>().GoldCount() == before + gold);
        CHECK(Running<Wallet>().DiamondCount() == 0);
        CHECK(Running<Storage>().GetMovieTicketCount() == 0);
        if (byTicket) CHECK(Manager<DailyAllowances>().mAdGetCoinTimesByLackCoin == 0);
        CheckNoDifferences(LedgerDifferences());
    }
}

TEST_CASE_FIXTURE(InHangar,
                  "the free row's video uses up its free claim also when the shortage shop closes before the "
                  "answer") {
    const auto shop = Open<UI_LackShop_Coin>(UI_LackShop_Coin::NAME);
    game.RunSeconds(0.6);
    const int before = Running<Wallet>().GoldCount();
    Manager<DailyAllowances>().mAdGetCoinTimesByLackCoin = 1;
    shop->Rows()[0]->mButton->OnClick();
    game.WaitFor("UI_PretendAd/Btn_Confirm");
    // The video ends, which asks the server for its gold, and the shop goes before the answer.
    (*KeloSdkListener::OnAdEvent)(KeloSdk::AdEventType::RewardAdShowFinished, 0, "freevideo", 0);
    UI_Manager::GetInstance()->RemoveWindowByName(UI_LackShop_Coin::NAME, true);
    // The pretend video was never confirmed, as the event above stood for its end, so its window
    // has to be removed by hand.
    UI_Manager::GetInstance()->RemoveWindowByName("UI_PretendAd", true);
    game.Step();
    REQUIRE_FALSE(shop);
    REQUIRE(game.RunUntil([&] { return Running<Wallet>().GoldCount() > before; }, 5));
    CHECK(Running<Wallet>().GoldCount() == before + UI_LackShop_Coin::GetGoldCount(0));
    // The claim must be used up even though the shop that started the video no longer exists to do
    // it.
    CHECK(Manager<DailyAllowances>().mAdGetCoinTimesByLackCoin == 0);
    game.RunSeconds(1);
    CheckNoDifferences(LedgerDifferences());
}
