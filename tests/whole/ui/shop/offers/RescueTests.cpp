/*
 * Checks the rescue offers from their arithmetic up to the purchase. The first test calls the gold
 * functions directly; the others open the windows in a hangar and read the pack cells through
 * Cells and GoldOf. Expected gold comes from PlayersBaseGold, which feeds the live catalogue and
 * income to the same rescue::BaseGold that the first test pins with fixed numbers. The purchase
 * tests read the player's holdings first, buy, and then compare the gain with what the cell
 * showed.
 */
#include <doctest/doctest.h>

#include <cstdlib>
#include <map>
#include <set>

#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "data/shop/SellInfo.h"
#include "engine/ui/canvas/Canvas.h"
#include "framework/windows/UI_Manager.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/sync/IdleGold.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "support/Screenshot.h"
#include "support/framework/Language.h"
#include "support/game/NewPlayer.h"
#include "ui/shop/offers/RescueOffers.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/shop/StoreSteps.h"

namespace {

// Gives the count of the first gold reward, or 0 when the cell has none. The cast skips rewards
// that are not ItemData, so a mixed list is fine.
int GoldOf(const RescueBuyItemSAComponent& cell) {
    for (const auto& reward : cell.mRewards) {
        if (const auto item = std::dynamic_pointer_cast<ItemData>(reward); item && item->mItemType_ == ItemType::eGold)
            return item->mCount_;
    }
    return 0;
}

// Searches number by number, so the result follows the cells' numbers: with one node for each,
// index 0 is RescueBuyItem1. The search covers the whole game and not one window, so two purchase
// windows open together would mix their cells.
std::vector<Handle<RescueBuyItemSAComponent>> Cells(Journey& game) {
    std::vector<Handle<RescueBuyItemSAComponent>> cells;
    for (int number = 1; number <= 3; ++number) {
        for (const Handle<Node>& node : game.FindAll(Format("RescueBuyItem{0}", number)))
            if (const auto cell = node->GetComponent<RescueBuyItemSAComponent>()) cells.push_back(cell);
    }
    return cells;
}

/// The base gold as the cells work it out from the player's own income.
int PlayersBaseGold() {
    const auto& packs = Running<ShopCatalogue>().GetGoldSellInfo();
    // The size test keeps packs[2] in range. The size is passed on as well, because BaseGold falls
    // back to 1000 for a list that is not three long, as the case with two packs shows.
    return rescue::BaseGold(packs.size() == 3 ? packs[2]->mCount : 0, Running<IdleGold>().GetTimeCollecGoldVal(false),
                            packs.size());
}

}  // namespace

TEST_CASE("rescue gold: 72 hours of income with the third gold pack, to the thousand, and its K labels") {
    NewPlayer game;
    struct Case {
        int third;
        float rate;
        size_t packs;
        int base;
    };
    // The first case fits (9 + 1) * 60 * 72 = 43200, plus 20000 = 63200, rounded to 63000. A rate
    // of -1 then adds nothing, which leaves the rounding bare: 1499 goes down to 1000 and 1500 up
    // to 2000. A sum of 0 still gives 1000, and so does a list of two packs, whatever the other
    // figures.
    for (const Case& c : {Case{20000, 9.f, 3, 63000}, Case{0, -1.f, 3, 1000}, Case{1499, -1.f, 3, 1000},
                          Case{1500, -1.f, 3, 2000}, Case{20000, 9.f, 2, 1000}}) {
        CAPTURE(c.third);
        CAPTURE(c.packs);
        CHECK(rescue::BaseGold(c.third, c.rate, c.packs) == c.base);
    }
    CHECK(rescue::GoldText(315000) == "315K");
    CHECK(rescue::GoldText(126000) == "126K");
    // One decimal is kept and the rest is cut, not rounded: 1999 gives 1.9K and not 2K. A zero
    // decimal is dropped, so 2050 gives 2K.
    CHECK(rescue::GoldText(2500) == "2.5K");
    CHECK(rescue::GoldText(2050) == "2K");
    CHECK(rescue::GoldText(1999) == "1.9K");
    // The short form is written one way in every language.
    UseLanguage("RU");
    CHECK(rescue::GoldText(2500) == "2.5K");
    UseLanguage("English");
    // The multipliers are 5 for the gold pack and 2 for the equipment pack, on the base of 63000
    // from the first case. The boss pack has 0, so it gets no gold from income.
    CHECK(rescue::GoldMultiplier(ChargeType::eRescueGoldCoins1) * 63000 == 315000);
    CHECK(rescue::GoldMultiplier(ChargeType::eRescueMtEquip1) * 63000 == 126000);
    CHECK(rescue::GoldMultiplier(ChargeType::eRescueMtBoss1) == 0);
    CHECK(rescue::PacksOf(static_cast<RescueType>(7)).empty());
}

TEST_CASE(
    "short of gold at stage 0: the locked rows sink, the purchase window sells three packs worked out from the "
    "player's income, and the server grants the gold that the cell shows") {
    InHangar menu;
    InHangar::ReachStage(0);
    // Counts the redraw events from before the rescue window opens, so the check for 0 further
    // down covers the purchase as well as the closing of the purchase window.
    int refreshes = 0;
    UI_Manager::Listen(UI_Manager::GetInstance()->GetWindow("UI_MainMenu")->GetComponent<Canvas>(),
                       "UpdateEquipUI_RefreshPlane", [&] { ++refreshes; });
    Running<Tips>().ShowTips(4, true);
    menu.game.WaitFor("UI_RescueGoldCoins");
    menu.game.RunSeconds(0.6);
    const auto window = UI_Manager::Find<UI_RescueGoldCoins>();
    REQUIRE(window);
    CHECK(window->Btn_GCS_Lock->GetNode().IsActiveSelf());
    CHECK_FALSE(window->Btn_GCS_GoTo->GetNode().IsActiveSelf());
    CHECK(window->Btn_C_Lock->GetNode().IsActiveSelf());
    // The locked rows go last, in their order; the buy and stage rows come before them.
    const int shop = window->GoldCoins_Shop->SiblingIndex();
    const int chase = window->GoldCoins_Chase->SiblingIndex();
    CHECK(chase == shop + 1);
    // Together with the check above, this makes the chase row the very last child and the shop row
    // the one before it.
    CHECK(window->GoldCoins_Shop->Parent()->ChildCount() == chase + 1);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("RescueGoldCoins");

    menu.game.Tap("UI_RescueGoldCoins/Btn_Buy");
    menu.game.WaitFor("UI_RescueBuy");
    menu.game.RunSeconds(0.6);
    const auto cells = Cells(menu.game);
    REQUIRE(cells.size() == 3);
    // The three packs hold 1, 5 and 15 times this base. With a base of 63000 they would show
    // 63000, 315000 and 945000.
    const int base = PlayersBaseGold();
    CHECK(cells[0]->mType == ChargeType::eSupplyGold);
    CHECK(GoldOf(*cells[0]) == base);
    CHECK(GoldOf(*cells[1]) == base * 5);
    CHECK(GoldOf(*cells[2]) == base * 15);
    CHECK_FALSE(cells[1]->Img_Recommend_R->IsActiveSelf());
    CHECK(cells[2]->Img_Recommend_R->IsActiveSelf());
    CHECK(menu.game.Read("RescueBuyItem2/ItemContent") == rescue::GoldText(base * 5));
    // The line beside the tile reads the tile's own figure.
    for (const auto& cell : cells)
        CHECK(cell->Text_Amount->GetText().ends_with("\n" + rescue::GoldText(GoldOf(*cell))));
    if (std::getenv("CONTRAIL_SCREENSHOTS")) {
        menu.game.RunSeconds(2);
        Screenshot().Keep("RescueBuy_Gold");
    }

    const int gold = Running<Wallet>().GoldCount();
    BuyThroughStore(menu.game, "RescueBuyItem2/Btn_Buy");
    // Waits for an exact sum, so a grant that differs from the cell's figure by even one coin
    // never meets it and the test stops here.
    REQUIRE(menu.game.RunUntil([&] { return Running<Wallet>().GoldCount() == gold + base * 5; }, 20));
    CloseGotItems(menu.game);
    CHECK(menu.game.IsOpen("UI_RescueBuy"));
    CheckNoDifferences(InHangar::LedgerDifferences());

    // The purchase window closes without a redraw of the hangar; the rescue window with one.
    menu.game.Tap("UI_RescueBuy/Btn_Close");
    menu.game.WaitUntilGone("UI_RescueBuy");
    CHECK(refreshes == 0);
    menu.game.Tap("UI_RescueGoldCoins/Btn_Close");
    menu.game.WaitUntilGone("UI_RescueGoldCoins");
    CHECK(refreshes == 1);
}

TEST_CASE("an equipment rescue sells the material that the player lacks, and the server grants that material") {
    InHangar menu;
    InHangar::ReachStage(6);
    const auto window = menu.Open<UI_RescueMaterial>(UI_RescueMaterial::kName);
    // The lacking material is set after the window opens and before the buy button is tapped,
    // since the packs checked below have to carry this very material.
    window->SetMaterialType(ItemType::eMaterialAmor);
    menu.game.RunSeconds(0.6);
    // Every row is open past stage 5.
    CHECK_FALSE(window->Btn_ED_Lock->GetNode().IsActiveSelf());
    CHECK(window->Btn_ED_GoTo->GetNode().IsActiveSelf());
    menu.game.Tap("UI_RescueMaterial/Btn_Buy");
    menu.game.WaitFor("UI_RescueBuy");
    menu.game.RunSeconds(0.6);
    const auto cells = Cells(menu.game);
    REQUIRE(cells.size() == 3);
    const int base = PlayersBaseGold();
    CHECK(GoldOf(*cells[0]) == base * 2);
    CHECK(GoldOf(*cells[1]) == base * 10);
    // Stays 0 if no reward is armour, so the check for 120 also fails when the material is absent.
    // No reward may still be of the random kind: the cell has to name the material that the player
    // gets.
    int armour = 0;
    for (const auto& reward : cells[0]->mRewards) {
        const auto item = std::dynamic_pointer_cast<ItemData>(reward);
        REQUIRE(item);
        if (item->mItemType_ == ItemType::eMaterialAmor) armour = item->mCount_;
        CHECK(item->mItemType_ != ItemType::eRandHomeLandMaterial);
    }
    CHECK(armour == 120);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("RescueBuy_Material");

    // The result is used without a null check, so the storage must have an entry for this material
    // before the purchase.
    const int held = Running<Storage>().GetStorageItemByType(ItemType::eMaterialAmor)->mCount_;
    const int gold = Running<Wallet>().GoldCount();
    BuyThroughStore(menu.game, "RescueBuyItem1/Btn_Buy");
    REQUIRE(menu.game.RunUntil([&] { return Running<Wallet>().GoldCount() == gold + base * 2; }, 20));
    CloseGotItems(menu.game);
    // There is no wait of its own for the material, so it has to be in the storage by the time the
    // gold has come and the reward window is closed.
    CHECK(Running<Storage>().GetStorageItemByType(ItemType::eMaterialAmor)->mCount_ == held + 120);
    CheckNoDifferences(InHangar::LedgerDifferences());
}

TEST_CASE("a purchase window of no known shortage shows its title and no pack") {
    InHangar menu;
    const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_RescueBuy>(UI_RescueBuy::kName);
    REQUIRE(window);
    // 9 is a number outside the known shortages. The pack list is empty then, as it is for 7 in
    // the first test, and the plane title is the one that shows.
    window->SetType(static_cast<RescueType>(9));
    menu.game.RunSeconds(0.5);
    CHECK(Cells(menu.game).empty());
    CHECK_FALSE(window->TitleBg_GoldCoins->IsActiveSelf());
    CHECK(window->TitleBg_MtPlane->IsActiveSelf());
}

TEST_CASE(
    "in every rescue list each pack has a name of its own, a dearer pack gives no less of anything and more in all, "
    "and the best value is last") {
    InHangar menu;
    InHangar::ReachStage(6);
    for (const RescueType type : {RescueType::eGoldCoins, RescueType::eMaterialEquip, RescueType::eMaterialPlane,
                                  RescueType::eMaterialBoss, RescueType::eMaterialCannon}) {
        CAPTURE(static_cast<int>(type));
        const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_RescueBuy>(UI_RescueBuy::kName);
        REQUIRE(window);
        window->SetType(type);
        menu.game.RunSeconds(0.6);
        const auto cells = Cells(menu.game);
        // With fewer than two packs there would be nothing to compare, and the checks on order
        // would pass without testing anything.
        REQUIRE(cells.size() >= 2);
        // Holds the goods of the cell before, by kind. It starts empty with a price of 0, so the
        // first cell passes the price check against nothing.
        std::map<ItemType, int> earlier;
        float earlierPrice = 0;
        std::set<std::string> names;
        for (size_t at = 0; at < cells.size(); ++at) {
            CAPTURE(at);
            REQUIRE(cells[at]->mChargeInfo);
            // Each pack of a list goes by a name of its own.
            CHECK(names.insert(cells[at]->Text_Name->GetText()).second);
            std::map<ItemType, int> goods;
            for (const auto& reward : cells[at]->mRewards) {
                const auto item = std::dynamic_pointer_cast<ItemData>(reward);
                REQUIRE(item);
                // Adds up, because a pack may list one kind in several rewards.
                goods[item->mItemType_] += item->mCount_;
            }
            const float price = cells[at]->mChargeInfo->price_amount;
            CHECK(price >= earlierPrice);
            if (at > 0) {
                CHECK(goods != earlier);
                // No kind may shrink, and the sets must differ, so the dearer pack gives more of
                // something. A kind that the dearer pack leaves out reads as 0 here: after 5 keys,
                // a pack without keys fails with 0 >= 5. The lookup adds that 0 entry to goods, so
                // the check for a difference has to come first.
                for (const auto& [kind, count] : earlier) CHECK(goods[kind] >= count);
            }
            // Only the last, the most for the money, is marked as the best value.
            CHECK(cells[at]->Img_Recommend_R->IsActiveSelf() == (at + 1 == cells.size()));
            earlier = std::move(goods);
            earlierPrice = price;
        }
        // The window must be gone before the next list opens, or Cells would find the packs of
        // both.
        UI_Manager::GetInstance()->RemoveWindowByObj(window->GetNode(), true);
        menu.game.RunSeconds(0.3);
    }
}
