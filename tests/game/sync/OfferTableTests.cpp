/*
 * Checks two offers that are built from table rows and the player's state: the dice board's prizes
 * and the gem carnival's rewards. The cases overwrite table cells or links, call Reparse so that
 * the change is seen, and only then build the offer. The order matters because the carnival
 * dictionary is kept once built and ignores later changes until it is reset.
 */
#include <doctest/doctest.h>

#include "data/items/ItemData.h"
#include "game/payments/PaymentHistory.h"
#include "game/state/PlayerProgress.h"
#include "game/sync/OfferLists.h"
#include "game/sync/PersonFields.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "support/game/NewPlayer.h"
#include "tables/DiceBoard.h"
#include "tables/GemCarnival.h"
#include "tables/Item.h"

TEST_CASE("the dice board has a prize for every cell, from a new player's own board during the first week") {
    NewPlayer game;
    // Held by reference, so the checks after InitDiceData see the refilled list and not a copy of
    // the old one.
    const auto& cells = Running<ShopCatalogue>().mDiceDataList_;
    REQUIRE(cells.size() == static_cast<size_t>(RowCount(tables::DiceBoard::kTable)));
    const auto start = std::dynamic_pointer_cast<ItemData>(cells[0]);
    REQUIRE(start);
    CHECK(start->mItemType_ == ItemType::eGold);
    CHECK(start->mCount_ == 500);

    // Both the first-week flag and the changed cell have to be in place before InitDiceData, which
    // picks the new player's board and changes the start prize from 500 to 800.
    Manager<PersonFields>().mIsNewUser7Day = true;
    TestGame::StoredCell(tables::DiceBoard::NewPrize, 1) = "Plane.Thunder";
    TestGame::Reparse();
    Running<OfferLists>().InitDiceData();
    CHECK(std::dynamic_pointer_cast<ItemData>(cells[0])->mCount_ == 800);
    // A prize that yields no item leaves a null pointer in its place. The list keeps its length,
    // so positions still match the table's rows.
    CHECK_FALSE(cells[1]);
    CHECK(cells.size() == static_cast<size_t>(RowCount(tables::DiceBoard::kTable)));
}

TEST_CASE("the gem carnival keeps the rewards of the player's band, and leaves out a tier without any") {
    NewPlayer game;
    const int item = tables::Item::kNumber;
    // The fourth number in a link decides its band. Rows 4 and 7 carry 1 and are kept at first,
    // row 5 carries 2 and is kept later, and row 8 has no fourth number and is kept in neither.
    TestGame::SetLinks(
        tables::GemCarnival::kTable, 0,
        {{item, 4, {10, 0, 0, 1}}, {item, 5, {20, 0, 0, 2}}, {item, 7, {30, 0, 0, 1}}, {item, 8, {40, 0}}});
    TestGame::SetLinks(tables::GemCarnival::kTable, 1, {{item, 4, {10, 0, 0, 2}}});
    TestGame::Reparse();
    // The gem counts are the dictionary's keys, so they are read from the table rather than
    // written out.
    const int firstGems = Cell(tables::GemCarnival::Gems, 0);
    const int secondGems = Cell(tables::GemCarnival::Gems, 1);

    const auto& early = Running<OfferLists>().GetGemCarnivalLocalDic();
    REQUIRE(early.contains(firstGems));
    CHECK(early.at(firstGems).size() == 2);
    CHECK(early.at(firstGems)[1].row == 7);
    CHECK_FALSE(early.contains(secondGems));

    // Built once: a later band does not change it within the run.
    Running<PlayerProgress>().mAchieveStage_ = 15;
    // Comparing addresses shows that the same dictionary is handed back, not an equal one built
    // again.
    CHECK(&Running<OfferLists>().GetGemCarnivalLocalDic() == &early);
    // Dropping the dictionary forces a rebuild for stage 15. The reference early pointed into the
    // dropped one and must not be read from here on.
    Running<OfferLists>().mGemCarnivalLocalDic.reset();
    const auto& late = Running<OfferLists>().GetGemCarnivalLocalDic();
    CHECK(late.at(firstGems).size() == 1);
    CHECK(late.at(firstGems)[0].row == 5);
    CHECK(late.contains(secondGems));
}
