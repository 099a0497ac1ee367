/*
 * Opens the idle-reward window with a tap on the play page, claims it, then relaunches the game
 * and expects the time booked for the claim to come back unchanged.
 */
#include <doctest/doctest.h>

#include "framework/windows/UI_Manager.h"
#include "game/session/TimedLogin.h"
#include "game/state/Wallet.h"
#include "ui/menu/rewards/UI_TimeReward.h"
#include "whole/ui/menu/play/PlayPageFixture.h"

TEST_CASE("the play page's idle-reward button opens the reward, whose claim the server books for the next run") {
    PlayPageFixture menu;
    menu.OpenPage();
    menu.game.Tap("Btn_TimeReward");
    REQUIRE(menu.game.RunUntil([] { return static_cast<bool>(UI_Manager::Find<UI_TimeReward>()); }, 3));
    menu.game.RunSeconds(1);
    const auto window = UI_Manager::Find<UI_TimeReward>();
    const int gold = window->CountOf(UI_TimeReward::kGoldKey);
    REQUIRE(gold > 0);
    const int before = Running<Wallet>().GoldCount();
    menu.game.Tap("UI_TimeReward/Panel/Body/Buttons/Btn_Claim");
    REQUIRE(menu.game.RunUntil([] { return Manager<TimedLogin>().mOfflineRewardSeconds_ != 0; }, 10));
    // The extra seconds give the window time to close and the granted gold time to arrive, which
    // the next two checks need.
    menu.game.RunSeconds(4);
    CHECK_FALSE(UI_Manager::Find<UI_TimeReward>());
    // A lower bound, so gold that comes in from elsewhere does not fail the test.
    CHECK(Running<Wallet>().GoldCount() >= before + gold);
    const int64_t claimed = Manager<TimedLogin>().mOfflineRewardSeconds_;

    menu.game.Relaunch();
    REQUIRE(menu.game.RunUntil([] { return Manager<TimedLogin>().mOfflineRewardSeconds_ != 0; }, 60));
    CHECK(Manager<TimedLogin>().mOfflineRewardSeconds_ == claimed);
}
