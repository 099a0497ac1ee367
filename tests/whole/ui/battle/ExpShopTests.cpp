/*
 * Tests the battle's experience shop at two levels: the offer rolled straight from a shop row, and
 * the window a player taps. The cases rewrite the same shop row first, because both the roll and
 * the panel are then started from that row. The window cases also set the experience in the
 * battle's tally before the window opens, then read a purchase back from the state shared with the
 * battle: the tally and the drops.
 */
#include <doctest/doctest.h>

#include "data/items/ItemData.h"
#include "data/skills/StageSkill.h"
#include "data/table/DataType.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/drops/CollectedItems.h"
#include "game/flow/shop/ExpShopOffer.h"
#include "game/session/SessionFlags.h"
#include "game/state/battle/BattleDrops.h"
#include "game/state/battle/BattleTally.h"
#include "support/Screenshot.h"
#include "support/game/NewPlayer.h"
#include "support/player/Journey.h"
#include "tables/Item.h"
#include "tables/StageSkill.h"
#include "tables/SupplyPool.h"
#include "tables/SupplyShop.h"
#include "ui/battle/UI_InGame_Shop_Exp.h"

namespace {

// The supply shop row that each case overwrites with its own links, so no expectation rests on the
// goods the table came with.
constexpr int kShop = 0;
constexpr int kGoldRow = 4;
constexpr int kWeaponMaterialRow = 0;
constexpr int kArmorMaterialRow = 1;
constexpr int kChipMaterialRow = 2;

/// A slot of the shop's row: an item of the item table with its count, price and slot.
DataLinkList Slot(int row, int count, int price, int slot) {
    // The three values are positional: count, price, slot. The pool case below builds its links in
    // the same order, but with the pool table's number in front.
    return {tables::Item::kNumber, row, {count, price, slot}};
}

// Keeps the order and any repeats, so callers can compare the order of the slots and detect a good
// offered twice.
std::vector<int> RowsOf(const std::vector<ExpShopOffer::Good>& goods) {
    std::vector<int> rows;
    for (const auto& good : goods) rows.push_back(good->mDataIndex_);
    return rows;
}

}  // namespace

TEST_CASE("the merchant lists one good a slot, by slot, whatever the order of the row") {
    NewPlayer player;
    struct Case {
        std::vector<DataLinkList> links;
        // The item rows expected from the roll, in the order of their slots.
        std::vector<int> rows;
    };
    const std::vector<Case> cases{
        {{Slot(kChipMaterialRow, 1, 5, 3), Slot(kWeaponMaterialRow, 1, 5, 1), Slot(kArmorMaterialRow, 1, 5, 2)},
         {kWeaponMaterialRow, kArmorMaterialRow, kChipMaterialRow}},
        // A slot past the others goes last; one below 1 is never shown.
        {{Slot(kGoldRow, 100, 5, 5), Slot(kWeaponMaterialRow, 1, 5, 1), Slot(kArmorMaterialRow, 1, 5, 0)},
         {kWeaponMaterialRow, kGoldRow}},
    };
    for (const Case& given : cases) {
        TestGame::SetLinks(tables::SupplyShop::kTable, kShop, given.links);
        ExpShopOffer offer;
        const auto goods = offer.Roll(kShop, false, false);
        CHECK(RowsOf(goods) == given.rows);
        // Each link costs 5, so the price can be checked without knowing which good came from
        // which link.
        for (const auto& good : goods) CHECK(good->mConsumeExpCount_ == 5);
    }
}

TEST_CASE("two slots of one skill pool never offer the same skill, and a slot left without one is not shown") {
    NewPlayer player;
    const int pool = TestGame::Row(tables::SupplyPool::kTable, "Offence");
    // Counted from the table, so the case still fits when skills are added to the pool or taken
    // out.
    const int skills = static_cast<int>(Links(tables::SupplyPool::kTable, pool).size());
    REQUIRE(skills >= 2);
    std::vector<DataLinkList> links;
    // One slot more than there are skills: with 3 skills, slots 1 to 4 draw from the pool and the
    // fourth finds nothing left, so 3 goods are expected.
    for (int slot = 1; slot <= skills + 1; ++slot) links.push_back({tables::SupplyPool::kNumber, pool, {1, 12, slot}});
    TestGame::SetLinks(tables::SupplyShop::kTable, kShop, links);
    // Repeated with a fresh offer each time, as one roll could avoid a repeat by luck.
    for (int roll = 0; roll < 5; ++roll) {
        ExpShopOffer offer;
        const std::vector<int> rows = RowsOf(offer.Roll(kShop, false, false));
        CHECK(static_cast<int>(rows.size()) == skills);
        // The set drops duplicates, so equal sizes mean that no skill came twice.
        CHECK(std::set<int>(rows.begin(), rows.end()).size() == rows.size());
    }
}

TEST_CASE("a good bought for experience joins the battle's drops, and one that is too dear offers the experience") {
    Journey game = Journey::InBattle(Journey::Stage{1});
    game.WaitForWave(0);
    *SessionFlags::IsUseTcp = false;
    TestGame::SetLinks(tables::SupplyShop::kTable, kShop,
                       {Slot(kWeaponMaterialRow, 3, 6, 1), Slot(kArmorMaterialRow, 2, 40, 2)});
    // Enough for the first good at 6, but not for the second at 40.
    Running<BattleTally>().mExpInBattle_ = 10;
    const Handle<Node> window = UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_InGame_Shop_Exp::kName);
    const Handle<UI_InGame_Shop_Exp> shop = window->GetComponent<UI_InGame_Shop_Exp>();
    shop->Panel_Shop_Exp->SetDecribeParent(shop->Panel_Item_Desc);
    shop->Panel_Shop_Exp->InitUIInfo(kShop, false);
    game.RunSeconds(1);
    const auto& cells = shop->Panel_Shop_Exp->Cells();
    // The cells are indexed from here on, so a wrong count must end the case.
    REQUIRE(cells.size() == 2);
    CHECK(game.Read("UI_InGame_Shop_Exp/Text_ExpNum_Lave") == "10");
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("ExpShop");

    // The info button describes the good, and a tap on the description closes it.
    game.Tap("UI_InGame_Shop_Exp/Btn_Info");
    game.RunSeconds(0.5);
    CHECK(game.Read("UI_InGame_Shop_Exp/Panel_Item_Desc/Text_Name") == cells[0]->Data()->mName_());
    game.Tap("UI_InGame_Shop_Exp/Panel_Item_Desc");
    game.RunSeconds(0.3);
    CHECK_FALSE(shop->Panel_Item_Desc->GetNode().IsActive());

    // The path names no slot; the checks that follow expect the tap to land on the first cell.
    game.Tap("UI_InGame_Shop_Exp/Bg_ExpShop_Item");
    game.RunSeconds(0.5);
    CHECK(cells[0]->IsPurchased());
    // "Bought" stands alone where the price was: the price's sign goes with it.
    CHECK(cells[0]->GetNode().FindDescendant("Text_Purchased")->IsActive());
    CHECK_FALSE(cells[0]->GetNode().FindDescendant("Icon_Price")->IsActive());
    CHECK(cells[1]->GetNode().FindDescendant("Icon_Price")->IsActive());
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("ExpShop_Bought");
    // 10 less the price of 6.
    CHECK(Running<BattleTally>().mExpInBattle_ == 4);
    CHECK(game.Read("UI_InGame_Shop_Exp/Text_ExpNum_Lave") == "4");
    const int key = CollectedItems::ItemKey(tables::Item::kNumber, kWeaponMaterialRow);
    // One purchase brings the link's whole count of 3.
    CHECK(Manager<CollectedItems>().GetDropItemCountInBattleScene(key) == 3);
    CHECK(Running<BattleDrops>().mDroppedDictInBattleScene_.at(key)->mDropType_ == 1);

    // The second costs 40: the player is offered the 36 that are missing.
    cells[1]->SrcType->OnClick();
    game.RunSeconds(0.5);
    CHECK(game.IsOpen("UI_ExpLack_Popup"));
    // The popup is only an offer: the good stays unsold.
    CHECK_FALSE(cells[1]->IsPurchased());
}

TEST_CASE("a random piece bought for experience joins the battle's drops as the piece that it rolled into") {
    Journey game = Journey::InBattle(Journey::Stage{1});
    game.WaitForWave(0);
    *SessionFlags::IsUseTcp = false;
    // The enum's value serves as the row in the item table.
    const int random = static_cast<int>(ItemType::eRandEquip2);
    TestGame::SetLinks(tables::SupplyShop::kTable, kShop, {Slot(random, 1, 6, 1)});
    Running<BattleTally>().mExpInBattle_ = 10;
    // Emptied so that the single entry expected below can only be the purchase.
    Running<BattleDrops>().mDroppedDictInBattleScene_.clear();
    const Handle<Node> window = UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_InGame_Shop_Exp::kName);
    const Handle<UI_InGame_Shop_Exp> shop = window->GetComponent<UI_InGame_Shop_Exp>();
    shop->Panel_Shop_Exp->SetDecribeParent(shop->Panel_Item_Desc);
    shop->Panel_Shop_Exp->InitUIInfo(kShop, false);
    game.RunSeconds(1);
    REQUIRE(shop->Panel_Shop_Exp->Cells().size() == 1);
    game.Tap("UI_InGame_Shop_Exp/Bg_ExpShop_Item");
    game.RunSeconds(0.5);

    // The report and the settlement then name the same piece, and nothing is left to roll afterwards.
    const auto& drops = Running<BattleDrops>().mDroppedDictInBattleScene_;
    // The rolled piece's key is not known beforehand, so the entry is taken from the front, which
    // needs the dictionary not to be empty.
    REQUIRE(drops.size() == 1);
    const auto& bought = drops.begin()->second;
    CHECK(bought->mBaseItemType_ == BaseItemType::eEquipment);
    CHECK(bought->mDropType_ == 1);
    CHECK(bought->mCount_ == 1);
}
