/*
 * Opens the first-clear banner twice in one battle, with no reward waiting and then with 500 gold,
 * and checks that it closes by itself and uses the reward up.
 */
#include <doctest/doctest.h>

#include "data/items/ItemData.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/drops/ServerDrops.h"
#include "support/player/Journey.h"
#include "ui/battle/UI_First_Pass_Reward.h"

TEST_CASE("the first-clear banner shows its reward for two and a half seconds, once, and nothing without one") {
    Journey game = Journey::InBattle(Journey::Stage{1});
    game.WaitForWave(0);
    const auto open = [] { return UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_First_Pass_Reward::kName); };

    const Handle<Node> empty = open();
    game.Step(2);
    CHECK_FALSE(empty);

    Manager<ServerDrops>().mNextShowPassRewardData = ItemData::CreateGoldItem(500);
    const Handle<Node> banner = open();
    // Just short of the two and a half seconds; the 0.3 added below makes 2.7, just past them.
    game.RunSeconds(2.4);
    REQUIRE(banner);
    CHECK(game.IsOpen("UI_First_Pass_Reward"));
    CHECK(game.Read("UI_First_Pass_Reward/EquipPos") == "x500");
    game.RunSeconds(0.3);
    CHECK_FALSE(banner);
    CHECK_FALSE(Manager<ServerDrops>().mNextShowPassRewardData);
}
