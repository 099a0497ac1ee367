/*
 * Calls the way into endless twice, once with a finished sweep waiting and once without, to show
 * that the first call only claims and the second opens the window.
 */
#include <doctest/doctest.h>

#include "framework/windows/UI_Manager.h"
#include "game/modes/sweep/SweepData.h"
#include "game/session/Calendar.h"
#include "game/session/SessionFlags.h"
#include "game/state/battle/Sweeps.h"
#include "support/game/NewPlayer.h"
#include "ui/modes/endless/EndlessGoTo.h"
#include "ui/modes/endless/UI_Endless_Main.h"

TEST_CASE("a way into endless opens its window, or first claims a finished endless sweep") {
    NewPlayer game;
    game.Start();
    SessionFlags::IsUseTcp = false;
    struct Online {
        // The destructor puts the shared flag back however the test ends, so that later tests do
        // not run with it off.
        ~Online() { SessionFlags::IsUseTcp = true; }
    } online;

    auto sweep = std::make_shared<SweepData>();
    // It began 7200 before now and lasts 3600, so it ended 3600 ago and is ready to claim.
    sweep->Init(0, Calendar::GetTimeStamp(false) - 7200, 3600, SweepType::ST_endless, 1);
    Running<Sweeps>().AddSweepData(0, sweep);
    endless_go_to::OpenOrClaimSweep();
    game.RunSeconds(0.5);
    CHECK_FALSE(Running<Sweeps>().GetSweepDataByKey(0));
    CHECK_FALSE(UI_Manager::Find<UI_Endless_Main>());

    // The sweep is gone from key 0 by now, so nothing holds the window back.
    endless_go_to::OpenOrClaimSweep();
    game.RunSeconds(0.5);
    CHECK(UI_Manager::Find<UI_Endless_Main>());
}
