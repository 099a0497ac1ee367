/*
 * Checks homeland records with hand-made values: how a guardian's bonuses add up by level, how a
 * chest reads its list of prices, and how a cannon answers a request for its icon.
 */
#include <doctest/doctest.h>

#include "data/homeland/HomelandBossData.h"
#include "data/homeland/HomelandCannonBoxData.h"
#include "data/homeland/HomelandCannonData.h"
#include "data/items/ItemData.h"
#include "engine/render/assets/Sprite.h"
#include "support/data/TestTables.h"
#include "tables/Cannon.h"
#include "tables/CannonChest.h"

TEST_CASE("a guardian's bonuses for the whole homeland add up by level") {
    TestTables game;
    HomelandBossData boss;
    // The second argument is the level a bonus needs, the last two its attack and HP percentages.
    // Level 30 reaches the first and third bonus, 100 + 0 and 0 + 80; level 40 just reaches the
    // second, which adds 50 and 60.
    boss.mLinkDataList_.emplace_back().Init(0, 20, 100, 0);
    boss.mLinkDataList_.emplace_back().Init(3, 40, 50, 60);
    boss.mLinkDataList_.emplace_back().Init(1, 10, 0, 80);
    CHECK(std::pair(boss.GetAllAtkValue(30), boss.GetAllHpValue(30)) == std::pair(100, 80));
    CHECK(std::pair(boss.GetAllAtkValue(40), boss.GetAllHpValue(40)) == std::pair(150, 140));
    CHECK(boss.mLinkDataList_[1].mDescribe_() == "Home Base attack +50%, HP +60%");
    CHECK(boss.mLinkDataList_[2].mDescribe_() == "Home Base HP +80%");
    // Only bonuses marked for the whole homeland count. Without this one, level 30 has no attack
    // left.
    boss.mLinkDataList_[0].mIsAll_ = false;
    CHECK(boss.GetAllAtkValue(30) == 0);
}

TEST_CASE("cannon chests run out of gold prices, and a cannon's icon always answers") {
    TestTables game;
    // The unreadable part becomes 0 and keeps its place, so 400 stays the third price. Index 3
    // lies past the end and gives -1.
    TestTables::StoredCell(tables::CannonChest::GoldPrices, 0) = "100/x/400";
    HomelandCannonBoxData chest;
    chest.Init(0);
    CHECK(chest.mCostCoinList_ == std::vector{100, 0, 400});
    CHECK(chest.GetCostCoinByNumber(3) == -1);

    int emptyAnswers = 0;
    // The callback runs before GetIcon returns, with an empty sprite, so no frame has to be
    // stepped.
    BaseItemData::CreateBaseItem(tables::Cannon::kNumber, 0)->GetIcon([&](const auto& sprite) {
        emptyAnswers += !sprite;
    });
    CHECK(emptyAnswers == 1);
}
