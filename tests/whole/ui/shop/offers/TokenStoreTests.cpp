/*
 * Carries out one exchange in the token store and follows it through the window, the wallet, the
 * storage and the server's ledger. The game and the server are both given 100 tokens, since the
 * two are compared at the end. What can be bought is limited by the tokens held and by the
 * exchanges left, and the test watches both fall, from 100 and 5 to 10 and 2. It finishes with a
 * panel that has nothing left to sell.
 */
#include <doctest/doctest.h>

#include <cstdlib>

#include "backend/handlers/ItemRows.h"
#include "data/items/ItemData.h"
#include "engine/ui/text/Text.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/sync/OfferLists.h"
#include "protocol/common/Activities.pb.h"
#include "support/Screenshot.h"
#include "ui/shop/offers/UI_VantorToken_ExchangeStore.h"
#include "ui/widgets/cells/ExchangeCell.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

/// The week's gem offer: 50 gems for 30 tokens, five times a week.
constexpr int kGemOffer = 103;

// A storage without an entry for the tokens counts as 0, the same as an entry that has been used
// up.
int Tokens() {
    const auto held = Running<Storage>().GetStorageItemByType(ItemType::eWeekCoin);
    return held ? held->mCount_ : 0;
}

/// The rows' prices in red, as prices not held; a row that offers its exchange button has none.
int RedCosts(const UI_VantorToken_ExchangeStore& window) {
    int red = 0;
    for (const Handle<ExchangeCell>& cell : window.GetNode().GetComponentsInChildren<ExchangeCell>()) {
        int inRow = 0;
        for (const Handle<Node>& place : cell->ItemPosObjList) {
            // A place that is null, inactive or without a price is taken as white, so it never
            // counts as red.
            const Handle<Node> price = place && place->IsActive() ? place->Find("Price") : Handle<Node>();
            const Color colour = price ? price->GetComponent<Text>()->GetColor() : kWhite;
            // Judged by a strong red and a weak green channel, so the exact shade of the warning
            // colour may change without breaking the count.
            if (colour.r > 0.9f && colour.g < 0.4f) ++inRow;
        }
        CAPTURE(cell->Text_Name->GetText());
        // This check runs inside the count, so each call also tests that no row offers its button
        // beside a price the player cannot pay.
        if (cell->Btn_Exchange->GetNode().IsActiveSelf()) CHECK(inRow == 0);
        red += inRow;
    }
    return red;
}

}  // namespace

TEST_CASE("the token store sells as many as the tokens and the exchanges left allow, and the server agrees") {
    InHangar menu;
    InHangar::ReachStage(5);
    Running<Storage>().AddItemToStorage(ItemType::eWeekCoin, 100, true);
    InHangar::OnServer([](backend::Ledger& ledger) {
        ledger.Grant(backend::Holding::eGoods, backend::GoodsKey(backend::ItemRow::eWeekCoin), 100);
    });
    const auto window = menu.Open<UI_VantorToken_ExchangeStore>(UI_VantorToken_ExchangeStore::kName);
    menu.game.RunSeconds(0.6);
    REQUIRE_FALSE(window->mExchangeList.empty());
    int row = -1;
    for (int index = 0; index < static_cast<int>(window->mExchangeList.size()); ++index) {
        if (window->mExchangeList[index]->id() == std::to_string(kGemOffer)) row = index;
    }
    REQUIRE(row >= 0);
    const auto offer = window->mExchangeList[row];
    CHECK(offer->leftectimes() == 5);
    CHECK(window->Text_WeeklyNum->GetText() == "100");
    // At 30 tokens each, 100 tokens pay for three exchanges with 10 left over. That is below the
    // five still allowed, so the tokens set the limit.
    CHECK(UI_VantorToken_ExchangeStore::MaxCount(*offer) == 3);
    // Called for the check made on each row; the number itself is not needed here.
    RedCosts(*window);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("TokenStore");

    // The row's exchange button opens the panel: typed counts are held to 1..3.
    UI_Manager::Refresh("VantorExchangeStore_Redeem", std::to_string(row));
    menu.game.RunSeconds(0.5);
    REQUIRE(window->Panel_ExchangeStore_Redeem->IsActiveSelf());
    CHECK(window->exMaxCount == 3);
    // A 9 is brought down to 3, while 0 and text without a number come up to 1. The order matters:
    // the 3 typed last is the count that is redeemed below.
    for (const auto& [typed, count] :
         {std::pair{"9", 3}, std::pair{"0", 1}, std::pair{"abc", 1}, std::pair{"2", 2}, std::pair{"3", 3}}) {
        CAPTURE(typed);
        window->Bg_Input_Num->OnEndEdit(std::string(typed));
        CHECK(window->exSelctedCount == count);
        CHECK(window->Bg_Input_Num->GetText() == std::to_string(count));
    }
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("TokenStore_Redeem");

    const int gems = Running<Wallet>().DiamondCount();
    menu.game.Tap("UI_VantorToken_ExchangeStore/Btn_Redeem");
    // Three exchanges of 50 gems make 150. They cost 90 tokens and three of the five exchanges,
    // hence the 10 and the 2 checked next.
    REQUIRE(menu.game.RunUntil([&] { return Running<Wallet>().DiamondCount() == gems + 150; }, 10));
    menu.game.RunSeconds(0.6);
    CHECK(offer->leftectimes() == 2);
    CHECK(Tokens() == 10);
    CHECK(window->Text_WeeklyNum->GetText() == "10");
    // Ten tokens do not pay the gems' offer again: its tokens are counted in red beside its greyed button.
    CHECK(RedCosts(*window) > 0);
    CHECK_FALSE(window->Panel_ExchangeStore_Redeem->IsActiveSelf());
    CheckNoDifferences(InHangar::LedgerDifferences());

    // What is left and held now affords none: the panel opens and closes again at once. Back closes the store.
    UI_Manager::Refresh("VantorExchangeStore_Redeem", std::to_string(row));
    menu.game.RunSeconds(1);
    CHECK_FALSE(window->Panel_ExchangeStore_Redeem->IsActiveSelf());
    // Closing the window of received items may take more than one tap. The loop ends as soon as it
    // is gone, and after ten taps at the latest.
    for (int tap = 0; tap < 10 && menu.game.IsOpen("UI_GotItem"); ++tap) {
        menu.game.RunSeconds(1);
        menu.game.TapAt({360.f, 640.f});
    }
    menu.game.WaitUntilGone("UI_GotItem");
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("TokenStore_Short");
    menu.game.Tap("UI_VantorToken_ExchangeStore/Btn_Back");
    menu.game.RunSeconds(0.5);
    CHECK_FALSE(menu.game.IsOpen("UI_VantorToken_ExchangeStore"));
}
