/*
 * Checks the loaded endless chests and then draws repeatedly from a chest built by hand, whose
 * groups show how counts vary and what an empty group does.
 */
#include <doctest/doctest.h>

#include "data/items/BaseItemData.h"
#include "game/payments/EndlessChests.h"
#include "game/state/Storage.h"
#include "support/client/NewPlayer.h"

TEST_CASE("an endless chest draws one award of each group, a plain item's count up to half again") {
    NewPlayer game;
    EndlessChests& chests = Manager<EndlessChests>();
    chests.LoadChestData();
    REQUIRE(chests.mChestDataList.size() == 2);
    CHECK(chests.mChestDataList[0].mOpenSeconds == 30 * 60);
    CHECK(chests.mChestDataList[0].mAwards.size() == 2);

    EndlessChests::ChestData chest;
    // The number beside the item is its base count: 10 comes out as 10 to 14, while 1 stays 1.
    chest.mAwards[1] = {{Storage::CreateBaseItem(11, 45, 1), 10}};
    chest.mAwards[2] = {{Storage::CreateBaseItem(11, 45, 1), 1}};
    // An empty group gives no award, so three groups yield two.
    chest.mAwards[3] = {};
    for (int draw = 0; draw < 50; ++draw) {
        const auto awards = chest.GetAwards();
        REQUIRE(awards.size() == 2);
        CHECK(awards[0]->mCount_ >= 10);
        CHECK(awards[0]->mCount_ <= 14);
        CHECK(awards[1]->mCount_ == 1);
        // Fresh records, never the table's own.
        CHECK(awards[0] != chest.mAwards[1][0].item);
    }
}
