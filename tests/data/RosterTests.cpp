#include <doctest/doctest.h>

#include "data/hangar/PlaneItemData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/homeland/HomelandBossData.h"
#include "data/homeland/HomelandCannonBoxData.h"
#include "data/homeland/HomelandCannonData.h"
#include "data/items/ItemData.h"
#include "engine/render/assets/Sprite.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "support/client/TestGame.h"
#include "tables/Cannon.h"
#include "tables/CannonChest.h"
#include "tables/Plane.h"
#include "tables/PlaneBonus.h"
#include "tables/PlaneUpgrade.h"

TEST_CASE("a plane's stats take the flat bonuses of the planes that are owned") {
    TestGame game;
    CHECK(BaseItemData::CreateBaseItem(tables::Plane::kNumber, 1)->mName_() == "");
    Roster& roster = Running<Roster>();
    roster.InitAllPlaneData();
    const auto flown = roster.mAllPlaneDataDic_.at(0);
    const auto other = BaseItemData::CreateBaseItem<PlaneItemData>(tables::Plane::kNumber, 1)->GetPlaneData();
    flown->mHpBaseVal_ = 1000;
    flown->mHpChangeVal_ = 50;
    flown->mLv_ = 5;
    other->mABList_.emplace_back().Init(TestGame::Row(tables::PlaneBonus::kTable, "FleetHp"), 70, 1);
    other->mABList_.emplace_back().Init(TestGame::Row(tables::PlaneBonus::kTable, "FleetHpPercent"), 5, 1);
    CHECK(flown->GetHpValue() == 1200);

    other->mGotTag_ = true;
    roster.SetPlaneAbUpdateDirty();
    CHECK(flown->GetHpValue() == 1270);
    CHECK(flown->GetRealHpValue() == 1200);
    CHECK(roster.GetPlaneAttributeVal(PlaneExtraABType::pabHPPer) == 5);
}

TEST_CASE("a plane can be upgraded only when every condition holds") {
    TestGame game;
    Running<Roster>().InitAllPlaneData();
    const auto& planes = Running<Roster>().mAllPlaneDataDic_;
    PlayerProgress& progress = Running<PlayerProgress>();
    Storage& storage = Running<Storage>();
    const auto material = ItemData::Create(ItemType::eMaterialPlane, Cell(tables::PlaneUpgrade::Material, 0));
    storage.mAllItemsDic_[material->mDataIndex_] = material;
    Running<Wallet>().mGold = Cell(tables::PlaneUpgrade::Gold, 0);
    progress.mAchieveStage_ = 5;
    progress.mRankLevel_ = 1;
    REQUIRE(planes.at(0)->IsAchieveUpgradeContidions());

    SUBCASE("gold") {
        --Running<Wallet>().mGold;
    }
    SUBCASE("material") {
        --material->mCount_;
    }
    SUBCASE("rank") {
        --progress.mRankLevel_;
    }
    SUBCASE("the top level") {
        progress.mRankLevel_ = planes.at(0)->mLv_ = RowCount(tables::PlaneUpgrade::kTable) + 1;
    }
    SUBCASE("the stage, unless a premium plane is owned") {
        --progress.mAchieveStage_;
        bool& ownsGrey = planes.at(static_cast<int>(PlaneType::PlaneGrey))->mGotTag_;
        ownsGrey = true;
        CHECK(planes.at(0)->IsAchieveUpgradeContidions());
        ownsGrey = false;
    }
    CHECK_FALSE(planes.at(0)->IsAchieveUpgradeContidions());
}

TEST_CASE("a guardian's bonuses for the whole homeland add up by level") {
    TestGame game;
    HomelandBossData boss;
    boss.mLinkDataList_.emplace_back().Init(0, 20, 100, 0);
    boss.mLinkDataList_.emplace_back().Init(3, 40, 50, 60);
    boss.mLinkDataList_.emplace_back().Init(1, 10, 0, 80);
    CHECK(std::pair(boss.GetAllAtkValue(30), boss.GetAllHpValue(30)) == std::pair(100, 80));
    CHECK(std::pair(boss.GetAllAtkValue(40), boss.GetAllHpValue(40)) == std::pair(150, 140));
    CHECK(boss.mLinkDataList_[1].mDescribe_() == "Homeland attack +50%, HP +60%");
    CHECK(boss.mLinkDataList_[2].mDescribe_() == "Homeland HP +80%");
    boss.mLinkDataList_[0].mIsAll_ = false;
    CHECK(boss.GetAllAtkValue(30) == 0);
}

TEST_CASE("cannon chests run out of gold prices, and a cannon's icon always answers") {
    TestGame game;
    TestGame::StoredCell(tables::CannonChest::GoldPrices, 0) = "100/x/400";
    HomelandCannonBoxData chest;
    chest.Init(0);
    CHECK(chest.mCostCoinList_ == std::vector{100, 0, 400});
    CHECK(chest.GetCostCoinByNumber(3) == -1);

    int emptyAnswers = 0;
    BaseItemData::CreateBaseItem(tables::Cannon::kNumber, 0)->GetIcon([&](const auto& sprite) {
        emptyAnswers += !sprite;
    });
    CHECK(emptyAnswers == 1);
}
