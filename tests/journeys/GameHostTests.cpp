/*
 * Checks what NetHost answers about a running battle, by changing CurrentBattle directly and
 * asking the host again.
 */
#include <doctest/doctest.h>

#include "game/flow/CurrentBattle.h"
#include "game/session/Calendar.h"
#include "net/NetHost.h"
#include "support/player/Journey.h"

TEST_CASE("the network layer holds its cache while a battle is on, and pauses only a battle that may be paused") {
    Journey game = Journey::InBattle(Journey::Stage{1});
    NetHost& host = NetHost::Current();
    CHECK(host.TimeStampSeconds() == Calendar::GetTimeStamp(false));
    game.WaitFor("UI_InGame");
    game.RunSeconds(2);
    CHECK_FALSE(host.IsGameStateNormal());
    CurrentBattle& battle = Manager<CurrentBattle>();
    battle.mNeedShowPauseUIWhenLoseFocus_ = true;
    CHECK(host.MayPauseBattle());
    // Nothing but this flag changes between the two checks, so the differing answers must come
    // from it.
    battle.mNeedShowPauseUIWhenLoseFocus_ = false;
    CHECK_FALSE(host.MayPauseBattle());
    CHECK_FALSE(host.ForceEndTutor());

    battle.SetGameState(GameState::eNormal);
    CHECK(host.IsGameStateNormal());
}
