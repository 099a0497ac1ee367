/*
 * Follows the homeland's loading curtain by the clock: half full after 0.5 s, opening with its bar
 * hidden after 1.3 s, and at last gone, when the callback has run exactly once.
 */
#include <doctest/doctest.h>

#include "engine/ui/controls/Slider.h"
#include "framework/windows/UI_Manager.h"
#include "support/Screenshot.h"
#include "support/game/NewPlayer.h"
#include "ui/loading/UI_Loading_Home.h"

TEST_CASE("the homeland's curtain fills its bar, opens, and only then lets its opener go on") {
    NewPlayer game;
    game.Start();
    int wentOn = 0;
    UI_Loading_Home::PopHomelandLoading([&] { ++wentOn; });
    const auto curtain = UI_Manager::Find<UI_Loading_Home>();
    REQUIRE(curtain);
    game.RunSeconds(0.5);
    const Handle<Node> bar = curtain->GetNode().FindDescendant("PB_Loading");
    CHECK(bar->IsActiveSelf());
    CHECK(bar->GetComponent<Slider>()->Value() == doctest::Approx(0.5).epsilon(0.05));
    CHECK_FALSE(curtain->OpTag);
    Screenshot().Keep("homeland-curtain");
    game.RunSeconds(0.8);
    CHECK(curtain->OpTag);
    CHECK_FALSE(bar->IsActiveSelf());
    CHECK(wentOn == 0);
    // The handle turns empty when the curtain is destroyed, which is what the wait looks for.
    REQUIRE(game.RunUntil([&] { return !curtain; }, 3));
    CHECK(wentOn == 1);
}
