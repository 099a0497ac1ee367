/*
 * Drives the supply window through its rare, gold and epic offers in a running hangar menu. The
 * tests put the shared supply state in place, let the window show it, buy through the store, and
 * then look at the bag or wallet and at the state left behind. An equipment purchase has to clear
 * that state, while a gold purchase must not touch it. The last test has a pop-up for the same
 * supply still waiting when the purchase is made.
 */
#include <doctest/doctest.h>

#include <cstdlib>

#include "data/equipment/BaseEquipmentData.h"
#include "framework/windows/UI_Manager.h"
#include "game/offers/SupplyOffers.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/state/Wallet.h"
#include "game/state/equipment/EquipmentBag.h"
#include "support/Screenshot.h"
#include "support/game/NewPlayer.h"
#include "tables/Weapon.h"
#include "ui/menu/home/Page_PlayOfferPopUps.h"
#include "ui/menu/play/Page_PlaySAComponent.h"
#include "ui/shop/offers/RescueOffers.h"
#include "ui/shop/offers/UI_OfferGift_YouNeed.h"
#include "ui/widgets/items/ItemEquip.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/shop/StoreSteps.h"

TEST_CASE("the rare supply shows its two pieces and sells two of each; once bought the supply is cleared") {
    InHangar menu;
    SupplyOffers& supply = Manager<SupplyOffers>();
    supply.mEquipSupplyType_ = 1;
    supply.SetBlueEquipSupplyData();
    REQUIRE(supply.mSupplyEquipments_.size() == 2);
    // A copy, not a reference: the purchase empties the supply's own list, and the pieces are
    // still needed afterwards to count them in the bag.
    const auto pairs = supply.mSupplyEquipments_;
    const auto window = UI_OfferGift_YouNeed::Open();
    REQUIRE(window);
    window->ShowBlueEquipSupply();
    menu.game.RunSeconds(0.6);
    CHECK(window->YouNeed_RareEquip->GetNode().IsActiveSelf());
    CHECK_FALSE(window->YouNeed_Coin->GetNode().IsActiveSelf());
    CHECK(window->mEquipItemList.Count() == 2);
    // Four entries fill two cells because each piece is listed twice. Index 0 is therefore the
    // first cell's piece and index 2 the second's, which the check of the names' order below
    // relies on.
    CHECK(window->mEquipDataList.size() == 4);
    // "Two of each", and each cell says how many.
    int counted = 0;
    for (const Handle<Node>& cell : window->YouNeed_RareEquip->Equip_ItemList->Children()) {
        const auto view = cell->GetComponent<ItemEquip>();
        REQUIRE(view);
        CHECK(view->mLvTxt->GetText() == "x2");
        ++counted;
    }
    CHECK(counted == 2);
    // The line under them names both pieces, in the cells' order.
    const std::string line = window->YouNeed_RareEquip->Desc->GetText();
    const auto first = line.find(window->mEquipDataList[0]->mName_());
    const auto second = line.find(window->mEquipDataList[2]->mName_());
    CHECK(first != std::string::npos);
    CHECK(second != std::string::npos);
    CHECK(first < second);
    // A "{0}" still in the line would mean that its placeholder was never filled with a name.
    CHECK(line.find("{0}") == std::string::npos);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("YouNeed_Rare");

    EquipmentBag& bag = Running<EquipmentBag>();
    // The player may already own copies, so the purchase is judged by the growth from these counts
    // and not by totals.
    const int weapons = bag.CountOwnedPieces(pairs[0].first, pairs[0].second);
    const int armour = bag.CountOwnedPieces(pairs[1].first, pairs[1].second);
    BuyThroughStore(menu.game, "YouNeed_RareEquip/Btn_BuyRareEquip");
    REQUIRE(
        menu.game.RunUntil([&] { return bag.CountOwnedPieces(pairs[0].first, pairs[0].second) == weapons + 2; }, 20));
    CHECK(bag.CountOwnedPieces(pairs[1].first, pairs[1].second) == armour + 2);
    CloseGotItems(menu.game);
    CHECK_FALSE(menu.game.IsOpen("UI_OfferGift_YouNeed"));
    CHECK(supply.mEquipSupplyType_ == 0);
    CHECK(supply.mSupplyEquipments_.empty());
    CheckNoDifferences(InHangar::LedgerDifferences());
}

TEST_CASE("the gold supply sells three days of income to the thousand, and leaves the equipment supply as it was") {
    InHangar menu;
    // An epic supply that runs, which the gold supply's purchase must leave alone.
    Manager<SupplyOffers>().mEquipSupplyType_ = 2;
    Manager<SupplyOffers>().mEquipSupplyTime_ = Calendar::GetTimeStamp(false);
    const auto window = UI_OfferGift_YouNeed::Open();
    REQUIRE(window);
    window->ShowGoldSupply();
    menu.game.RunSeconds(0.6);
    CHECK(window->YouNeed_Coin->GetNode().IsActiveSelf());
    // The same amount as the rescue's single gold pack.
    const int expected = window->supplyGoldCount;
    // Zero would also pass as a whole number of thousands, so the next check rules it out.
    CHECK(expected % 1000 == 0);
    CHECK(expected >= 1000);
    CHECK(window->YouNeed_Coin->Text_CoinNum->GetText() == Counts::TileCountText(expected));
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("YouNeed_Gold");

    const int gold = Running<Wallet>().GoldCount();
    BuyThroughStore(menu.game, "YouNeed_Coin/Btn_BuyCoin");
    // Exact equality, so a grant made twice fails just as a missing one does.
    REQUIRE(menu.game.RunUntil([&] { return Running<Wallet>().GoldCount() == gold + expected; }, 20));
    CloseGotItems(menu.game);
    CHECK_FALSE(menu.game.IsOpen("UI_OfferGift_YouNeed"));
    CHECK(Manager<SupplyOffers>().mEquipSupplyType_ == 2);
    CheckNoDifferences(InHangar::LedgerDifferences());
}

TEST_CASE("an epic supply bought by its button before its pop-up's turn in the queue is not offered again") {
    InHangar menu;
    // Two copies of a purple piece, and the play page's look for an epic supply is due.
    NewPlayer::Give(tables::Weapon::kTable, "PulsePurple");
    NewPlayer::Give(tables::Weapon::kTable, "PulsePurple");
    Manager<SupplyOffers>().mPurpleSupplyCheckTime_ = 0;
    const auto page = Page_PlaySAComponent::Current();
    REQUIRE(page);
    // The check inside sets the supply to type 2 while its own pop-up has yet to open. That leaves
    // the page's button to open the window first, which is the order under test.
    QueueBehindHeldPopUp(
        menu.game,
        [&] {
            page->GetComponent<Page_PlayOfferPopUps>()->CheckEquipSupply();
            REQUIRE(Manager<SupplyOffers>().mEquipSupplyType_ == 2);
        },
        1.5);

    menu.game.Tap("Btn_YouNeed");
    menu.game.WaitFor("UI_OfferGift_YouNeed");
    BuyThroughStore(menu.game, "YouNeed_EpicEquip/Btn_BuyEpicEquip");
    CloseGotItems(menu.game);
    // Both conditions must hold before the queue moves on. With the supply still running or the
    // window still open, the final check would say nothing about the queued pop-up.
    REQUIRE(Manager<SupplyOffers>().mSupplyEquipments_.empty());
    REQUIRE_FALSE(menu.game.IsOpen("UI_OfferGift_YouNeed"));

    // Taking the settings window away lets the queue go on, and the two seconds give a leftover
    // pop-up time to appear.
    UI_Manager::GetInstance()->RemoveWindowByObj(UI_Manager::GetInstance()->GetWindow("UI_Setting"), true);
    menu.game.RunSeconds(2);
    CHECK_FALSE(menu.game.IsOpen("UI_OfferGift_YouNeed"));
}
