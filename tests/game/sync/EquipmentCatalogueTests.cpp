/*
 * Checks the catalogue that reads qualities, suits, recipes, buffs and crystal sockets from the
 * tables. Cases that need known content overwrite links or cells through TestGame, call Reparse,
 * and then have the catalogue build its list again, in that order, since the build reads the
 * parsed tables. The other cases rely on the content as it stands, so their expected sizes change
 * with the tables.
 */
#include <doctest/doctest.h>

#include "battle/bullets/hits/Buffs.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/CrystalData.h"
#include "data/equipment/CrystalInlaidData.h"
#include "data/equipment/EquipmentRecipes.h"
#include "data/equipment/SuitData.h"
#include "framework/collections/Lookup.h"
#include "game/state/Storage.h"
#include "game/sync/EquipmentCatalogue.h"
#include "support/game/NewPlayer.h"
#include "tables/Armor.h"
#include "tables/Crystal.h"
#include "tables/Evolution.h"
#include "tables/Item.h"
#include "tables/Suit.h"
#include "tables/SuitRemake.h"
#include "tables/Weapon.h"

namespace {

// Short form for one link of a table cell: the table's number, the row in it, and the values that
// give the link its role or count.
DataLinkList Link(int table, int row, std::vector<int> values) {
    return {table, row, std::move(values)};
}

}  // namespace

TEST_CASE("qualities, suits and the signs of the kinds are read from their tables") {
    NewPlayer game;
    EquipmentCatalogue& catalogue = Running<EquipmentCatalogue>();
    // One record for each quality, and one for the pieces of a set.
    CHECK(catalogue.mQualityDataDic_.size() == 8);
    CHECK(catalogue.GetQualityNameByType(QualityType::eBlue) == "Rare");
    CHECK(catalogue.GetQualityColorByType(QualityType::eBlue) == 0x38BDF8);
    // A quality without a record gives an empty name and colour 0 instead of failing.
    CHECK(catalogue.GetQualityNameByType(QualityType::eNone).empty());
    CHECK(catalogue.GetQualityColorByType(QualityType::eNone) == 0);
    // The frames stepped before the check give a late callback time to arrive; checking at once
    // would miss it.
    bool calledBack = false;
    catalogue.GetBackIconByType(QualityType::eNone, [&](auto) { calledBack = true; });
    game.Step(2);
    CHECK_FALSE(calledBack);

    // The suit table's row 0 is blank, so that each suit's index is its row, as the battle and the server count.
    CHECK_FALSE(catalogue.GetSuitDataDic().contains(0));
    CHECK(catalogue.GetSuitDataDic().size() == 11);
    // Calling at throws for a missing index, so a lost suit fails the case here instead of adding
    // an empty entry.
    CHECK(catalogue.GetSuitDataDic().at(1)->mIndex_ == 1);
    CHECK(catalogue.GetSuitDataDic().at(tables::Suit::row::Squadron)->mName_() == "Squadron");
    CHECK(catalogue.isAsnycSpriteReady);
    CHECK(catalogue.mEquipTypeIconDic_.size() == 5);
    CHECK(catalogue.mEquipTypeIconDic_.at(GoodType::eSkillEq) == "Icons/Glyphs[Skill]");
}

TEST_CASE("evolution recipes take their goal, two materials and cores from the links, in the order of their sort") {
    NewPlayer game;
    const int weapon = tables::Weapon::kNumber;
    const int armor = tables::Armor::kNumber;
    const int cores = static_cast<int>(ItemType::eEvolution);
    // The last value marks the role: the weapon with 1 is the goal although it stands second, and
    // the two armors with 0 are the materials, in the order written. The count comes from the link
    // to the evolution item, 5; the 9 of item 4 must not be taken for it.
    TestGame::SetLinks(tables::Evolution::kTable, 0,
                       {Link(armor, 3, {0, 0, 0, 0}), Link(weapon, 5, {0, 0, 0, 1}), Link(armor, 4, {0, 0, 0, 0}),
                        Link(tables::Item::kNumber, cores, {5, 0}), Link(tables::Item::kNumber, 4, {9, 0})});
    // Row 0 gets order 3 and row 1 gets order 1, so row 1 must come first in the list. Without the
    // change, a list left in table order could pass unnoticed.
    TestGame::StoredCell(tables::Evolution::Order, 0) = "3";
    TestGame::StoredCell(tables::Evolution::Order, 1) = "1";
    TestGame::Reparse();
    EquipmentCatalogue& catalogue = Running<EquipmentCatalogue>();
    // Called explicitly so that the recipes are built from the links and orders set above.
    catalogue.InitEvolutionInfos();

    const auto& recipes = catalogue.GetEvolutionList();
    // A recipe is expected for every row of the table; REQUIRE guards the indexing that follows.
    REQUIRE(recipes.size() == static_cast<size_t>(RowCount(tables::Evolution::kTable)));
    CHECK(recipes[0]->mIndex == 1);
    // The table's own second row, as the content has it.
    CHECK((recipes[0]->mGoalEquip && recipes[0]->mMtEquip1 && recipes[0]->mMtEquip2));
    CHECK(recipes[0]->mMtCount == 5);
    CHECK(recipes[1]->mIndex == 0);
    // The list index is the place after sorting, while mIndex remains the table row.
    for (size_t i = 0; i < recipes.size(); ++i) CHECK(recipes[i]->mListIndex_ == static_cast<int>(i));
    const EvolutionData& mine = *recipes[1];
    // Stops the case before a missing piece would be dereferenced.
    REQUIRE((mine.mGoalEquip && mine.mMtEquip1 && mine.mMtEquip2));
    CHECK(mine.mGoalEquip->mDataTypeIndex_ == weapon);
    CHECK(mine.mGoalEquip->mDataIndex_ == 5);
    CHECK(mine.mMtEquip1->mDataIndex_ == 3);
    CHECK(mine.mMtEquip2->mDataIndex_ == 4);
    CHECK(mine.mMtCount == 5);
}

TEST_CASE("a recast recipe is kept under its key piece, with its two groups of candidates") {
    NewPlayer game;
    const int weapon = tables::Weapon::kNumber;
    // Here the second value gives the role: 0 is the key piece, row 12; 1 is the first group, rows
    // 20 and 34; 2 is the second group, row 27. Row 6 carries 7 and must land in neither group.
    // The item link gives the count of 3.
    TestGame::SetLinks(
        tables::SuitRemake::kTable, 0,
        {Link(weapon, 20, {0, 1}), Link(weapon, 12, {0, 0}), Link(weapon, 27, {0, 2}), Link(weapon, 34, {0, 1}),
         Link(weapon, 6, {0, 7}), Link(tables::Item::kNumber, static_cast<int>(ItemType::eEvolution), {3, 0})});
    TestGame::Reparse();
    EquipmentCatalogue& catalogue = Running<EquipmentCatalogue>();
    catalogue.InitSuitRecastData();
    // The key is the table number times 1000 plus the row, so weapon row 12 is 3 * 1000 + 12 =
    // 3012.
    const auto recipe = FindOrEmpty(catalogue.GetSuitRecastDic(), 3012);
    REQUIRE(recipe);
    CHECK(recipe->mMtEquipList1.size() == 2);
    CHECK(recipe->mMtEquipList2.size() == 1);
    CHECK(recipe->mMtEquipList2[0]->mDataIndex_ == 27);
    CHECK(recipe->mMtCount == 3);
    // Equal sizes also show that no two rows share a key piece, since one would then replace the
    // other.
    CHECK(catalogue.GetSuitRecastDic().size() == static_cast<size_t>(RowCount(tables::SuitRemake::kTable)));
    CHECK(EquipmentCatalogue::CalculateIndex(3, 12) == 3012);
}

TEST_CASE("one elemental buff may bring on each of the other three, and a battle state is made once") {
    NewPlayer game;
    EquipmentCatalogue& catalogue = Running<EquipmentCatalogue>();
    const auto& buffs = catalogue.GetExtraBufDic();
    REQUIRE(buffs.size() == 4);
    CHECK(buffs.at(BufType::eFire) == EquipmentCatalogue::ExtraBuf{0, 300, 300});
    CHECK(buffs.at(BufType::ePoison)[0] == 3);
    // Comparing addresses shows that a second call hands out the same map instead of building
    // another.
    CHECK(&catalogue.GetExtraBufDic() == &buffs);
    const auto state = catalogue.GetBattleStateData(BattleStateType::eAtkUpAfterDodge);
    // These are pointers, so equality means one shared state object; two objects with equal
    // contents would fail.
    CHECK(state == catalogue.GetBattleStateData(BattleStateType::eAtkUpAfterDodge));
    CHECK(state->mIndex_ == static_cast<int>(BattleStateType::eAtkUpAfterDodge));
}

TEST_CASE("a socket group is hinted while it has an open, empty socket and a crystal in store that fits") {
    NewPlayer game;
    EquipmentCatalogue& catalogue = Running<EquipmentCatalogue>();
    REQUIRE(catalogue.GetCrystalInlaidDic().size() == 6);
    // Bit n of the result stands for socket group n, and a new player starts with none set.
    CHECK(catalogue.GetCrystalInlaidTipsBit() == 0);
    catalogue.GetCrystalInlaidDataByIndex(2)->UnlockSlot(0);
    // An open socket alone gives no hint while no fitting crystal is in store.
    CHECK(catalogue.GetCrystalInlaidTipsBit() == 0);

    // Takes the first crystal row whose type suits group 2, so the case does not depend on a fixed
    // row. It stays -1 when there is none, which the REQUIRE below reports.
    int fitting = -1;
    for (int row = 0; row < RowCount(tables::Crystal::kTable) && fitting < 0; ++row) {
        const auto crystal =
            std::dynamic_pointer_cast<CrystalData>(Storage::CreateBaseItem(tables::Crystal::kNumber, row, 1));
        if (crystal && crystal->mCrystalType == EquipmentCatalogue::kGroupCrystalTypes[2]) fitting = row;
    }
    REQUIRE(fitting >= 0);
    Running<Storage>().AddBaseItemToStorage(Storage::CreateBaseItem(tables::Crystal::kNumber, fitting, 1), true);
    CHECK(catalogue.GetCrystalInlaidTipsBit() == 1 << 2);
    // The same stored crystal also fits group 3, so both bits are set: 4 + 8 = 12.
    catalogue.GetCrystalInlaidDataByIndex(3)->UnlockSlot(1);
    CHECK(catalogue.GetCrystalInlaidTipsBit() == (1 << 2 | 1 << 3));
    // The crystal put in is a newly made one, so the stored one remains. Group 2 loses its bit
    // because its open socket is now filled, and group 3 keeps its own.
    catalogue.GetCrystalInlaidDataByIndex(2)->EquipCrystal(
        0, std::dynamic_pointer_cast<CrystalData>(Storage::CreateBaseItem(tables::Crystal::kNumber, fitting, 1)));
    CHECK(catalogue.GetCrystalInlaidTipsBit() == 1 << 3);
}
