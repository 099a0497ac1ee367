/*
 * Checks planes and pilots in the roster: how a plane's hit points are put together, when it may
 * be upgraded, and in what order a pilot's upgrade happens. The first two cases start from a bare
 * TestGame and must call InitAllPlaneData before they look a plane up. The last one follows a
 * whole upgrade by noting the wallet, the material, the level and the reported events at each
 * callback and save.
 */
#include <doctest/doctest.h>

#include "data/hangar/PilotData.h"
#include "data/hangar/PlaneItemData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/items/ItemData.h"
#include "engine/core/base/Format.h"
#include "game/session/SessionFlags.h"
#include "game/state/FleetDeals.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/outlets/ArchiveSections.h"
#include "support/game/NewPlayer.h"
#include "support/game/RecordingHost.h"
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
    // Level 1 has the base value, so level 5 adds four steps: 1000 + 4 * 50. The other plane is
    // not owned yet and adds nothing.
    CHECK(flown->GetHpValue() == 1200);

    other->mGotTag_ = true;
    // Ownership was set directly on the record, so the roster has to be told that its sums are
    // stale.
    roster.SetPlaneAbUpdateDirty();
    // Only the flat 70 is added. The 5 percent is left out of both hit point values and is read
    // from the roster on its own.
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
    // The material, the gold, the stage and the rank are set to the least that passes, so taking
    // one off a single value is enough to make the upgrade fail.
    const auto material = ItemData::Create(ItemType::eMaterialPlane, Cell(tables::PlaneUpgrade::Material, 0));
    storage.mAllItemsDic_[material->mDataIndex_] = material;
    Running<Wallet>().mGold = Cell(tables::PlaneUpgrade::Gold, 0);
    progress.mAchieveStage_ = 5;
    progress.mRankLevel_ = 1;
    // Without this starting point a subcase could pass for a reason other than the one it names.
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
        // The rank rises together with the level, so that it is the missing next row, not the
        // rank, that refuses the upgrade.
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

TEST_CASE(
    "a pilot's upgrade cheers, takes the gold and the material and reports it, reads the material, and only then "
    "raises the level and saves it") {
    NewPlayer game;
    RecordingHost& host = RecordingHost::Installed();
    *SessionFlags::IsUseTcp = false;
    const auto pilot = Running<Roster>().GetCurPilotDataByType(PilotType::PilotIndex0);
    REQUIRE(pilot);
    const int level = pilot->mLv_;
    const fleet_deals::LevelCost cost = fleet_deals::PilotLevelCost(level);
    // A cost of zero would make a step before the payment look like one after it. The inner
    // parentheses are needed because doctest cannot take && apart.
    REQUIRE((cost.gold > 0 && cost.material > 0));
    Running<Wallet>().ChangeGoldOrDiamond(ItemType::eGold, cost.gold + 5, false);
    game.Give(pilot->mMaterialType_, cost.material + 5);
    const int gold = Running<Wallet>().GoldCount();
    const int material = fleet_deals::Held(pilot->mMaterialType_);
    std::vector<std::string> steps;
    // What each step has seen done by then: what was taken, the level gained, and the changes reported.
    const auto note = [&](std::string_view step) {
        std::string reported;
        for (const auto& event : host.events) {
            // The name of the event follows this marker, which is 13 characters long, and runs to
            // the next comma.
            const size_t at = event.data.find("change_event,");
            if (at != std::string::npos)
                reported += " " + event.data.substr(at + 13, event.data.find(',', at + 13) - at - 13);
        }
        steps.push_back(Format("{0}: gold {1}, material {2}, level +{3}, reported{4}", step,
                               gold - Running<Wallet>().GoldCount(),
                               material - fleet_deals::Held(pilot->mMaterialType_), pilot->mLv_ - level, reported));
    };
    // Drops what the gifts above may have reported, so the notes list the upgrade's own events.
    host.events.clear();
    const ListenerId saves = OnSaveRequested().Add([&](ArchiveSection section) {
        if (section == ArchiveSection::ePilots) note("save");
    });
    fleet_deals::PilotUpgradeSteps upgrade;
    upgrade.cheer = [&] { note("voice and effect"); };
    upgrade.materialTaken = [&] { note("material's data"); };
    upgrade.raised = [&] { note("shown"); };
    fleet_deals::UpgradePilot(pilot, std::move(upgrade));
    // The listener captures locals of this case by reference, so it must be gone before they are.
    OnSaveRequested().Remove(saves);
    const std::string taken = Format("gold {0}, material {1}", cost.gold, cost.material);
    CHECK(steps == std::vector<std::string>{
                       "voice and effect: gold 0, material 0, level +0, reported",
                       "material's data: " + taken + ", level +0, reported upgrade_pilot",
                       "save: " + taken + ", level +1, reported upgrade_pilot",
                       "shown: " + taken + ", level +1, reported upgrade_pilot",
                   });
    note("done");
    // The last two events come after the level was shown, so they are missing from the four notes
    // before.
    CHECK(steps.back() == Format("done: {0}, level +1, reported upgrade_pilot pilot_upgrade pilot_upgrade_level_{1}",
                                 taken, level + 1));
}
