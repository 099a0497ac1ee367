#include <doctest/doctest.h>

#include "data/hangar/PlaneItemData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/items/ItemData.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "support/game/TestGame.h"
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
