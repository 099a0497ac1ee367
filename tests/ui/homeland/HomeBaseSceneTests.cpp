// The platforms of the home base on the stage: their mounts, outlines, cannons and timelines.

#include <doctest/doctest.h>

#include "battle/field/homeland/HL_Platform.h"
#include "battle/field/homeland/HL_PlatformItem.h"
#include "data/items/ItemData.h"
#include "engine/assets/Assets.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/homeland/HomelandRecords.h"
#include "support/game/NewPlayer.h"
#include "tables/Cannon.h"
#include "ui/homeland/UI_Home_BoosterPop.h"

namespace {

// Builds what CreateCannonObject takes: a cannon made from the named row of the cannon table,
// wrapped together with the slot it is meant for. The row is found by its name, so the tests do
// not depend on its place in the table.
std::shared_ptr<HL_CannonConfigData> Placed(std::string_view row, int slot) {
    auto cannon = std::make_shared<HL_CannonData>();
    cannon->InitData(tables::Cannon::kTable.number, TestGame::Row(tables::Cannon::kTable, row), 1, 1);
    auto placed = std::make_shared<HL_CannonConfigData>();
    placed->Init(cannon, slot);
    return placed;
}

// Each call instantiates the prefab anew, so two calls give two platforms with mounts of their
// own.
Handle<HL_Platform> Outpost() {
    const Handle<Node> prefab = Assets::LoadPrefab("Homeland/Platforms/Outpost");
    REQUIRE(prefab);
    const auto platform = Instantiate(*prefab)->GetComponent<HL_Platform>();
    REQUIRE(platform);
    return platform;
}

}  // namespace

TEST_CASE("a platform's mounts are found by their place in its list, and nothing else is a mount") {
    NewPlayer game;
    game.Start();
    const auto platform = Outpost();
    const auto other = Outpost();
    game.Step();
    REQUIRE(platform->mBatteryList_.size() == 4);
    for (int slot = 0; slot < 4; ++slot) {
        // A mount can be asked for by its component or by its node, and both must give the same
        // place, 0 to 3.
        CHECK(platform->GetBatteryIndex(platform->mBatteryList_[slot].Get()) == slot);
        CHECK(platform->GetBatteryIndex(platform->mBatteryList_[slot]->GetNode()) == slot);
    }
    // The other platform comes from the same prefab, and its mount has place 0 there. The -1 shows
    // that the mount itself is compared, not its name or its place.
    CHECK(platform->GetBatteryIndex(other->mBatteryList_[0].Get()) == -1);
    CHECK(platform->GetBatteryIndex(platform->GetNode()) == -1);
    CHECK_FALSE(platform->IsBatteryExist(nullptr));
}

TEST_CASE("a mount's outline is set once and taken once, and its cannon gives way to the next") {
    NewPlayer game;
    game.Start();
    const auto platform = Outpost();
    game.Step();
    HL_PlatformItem& mount = *platform->mBatteryList_[1];
    CHECK_FALSE(mount.IsOutlined());
    mount.CancelOutline();
    CHECK_FALSE(mount.IsOutlined());
    mount.SetOutline();
    // Set twice and then taken once: the outline is a state and not a count, so a single cancel
    // clears it.
    mount.SetOutline();
    CHECK(mount.IsOutlined());
    mount.CancelOutline();
    CHECK_FALSE(mount.IsOutlined());

    mount.CreateCannonObject(Placed("FlakWhite", 1));
    REQUIRE(mount.IsPutCannon());
    const Handle<Enemy> first = mount.GetEnemyCannon();
    // The mount is not emptied first. The new cannon takes the old one's place, and after the step
    // the handle to the old one is empty, so a handle from GetEnemyCannon must be tested again
    // after a change.
    mount.CreateCannonObject(Placed("SpreadWhite", 1));
    game.Step();
    CHECK(mount.IsPutCannon());
    CHECK_FALSE(first);
    CHECK(mount.GetCannonData()->mDataIndex_ == TestGame::Row(tables::Cannon::kTable, "SpreadWhite"));
    mount.RemoveCannonObject();
    CHECK_FALSE(mount.IsPutCannon());
    CHECK(mount.GetCannonData() == nullptr);
}

TEST_CASE("a booster's pop-up tells its kind's hours, and its strength where the kind has one") {
    NewPlayer game;
    game.Start();
    struct Case {
        ItemType booster;
        const char* hours;
    };
    // The three kinds differ in their hours, 8, 12 and 2, so a text left as the prefab has it
    // could not pass every round.
    for (const Case& c :
         {Case{ItemType::eBooster_FireLimitation1, "Runs for 8 h"},
          Case{ItemType::eBooster_CannonAtk3, "Runs for 12 h"}, Case{ItemType::eBooster_Slow, "Runs for 2 h"}}) {
        CAPTURE(static_cast<int>(c.booster));
        const auto pop = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Home_BoosterPop>(
            UI_Home_BoosterPop::NAME, UILayer::kPopUp, UI_Manager::UIAddType::eSuperposition);
        REQUIRE(pop);
        pop->SetData(ItemData::Create(c.booster, 1), true, 0);
        game.Step();
        CHECK(pop->GetNode().FindDescendant("Text_TMP_Time")->GetComponent<Text>()->GetText() == c.hours);
        // The last kind, the slowing one, is the special one.
        CHECK(pop->GetNode().FindDescendant("Icon_Sp")->IsActiveSelf() == (c.booster == ItemType::eBooster_Slow));
        // The pop-up goes before the next round opens another of the same name, and the step lets
        // the removal take effect.
        UI_Manager::GetInstance()->RemoveWindowByObj(Handle<Node>(&pop->GetNode()), true);
        game.Step();
    }
}
