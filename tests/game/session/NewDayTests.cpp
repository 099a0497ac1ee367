/*
 * Moves the server's end of day close to now and lets the registered timer cross it in game time.
 */
#include <doctest/doctest.h>

#include "game/flow/events/WaveEvents.h"
#include "game/session/Calendar.h"
#include "game/session/DelayedActions.h"
#include "game/sync/DailyAllowances.h"
#include "game/sync/LoginState.h"
#include "game/sync/PersonFields.h"
#include "support/game/NewPlayer.h"

TEST_CASE(
    "the new day comes 5 s after the server's end of the day, with the day's allowances, and then waits for the menu") {
    NewPlayer game;
    const int64_t now = Calendar::GetTimeStamp(true);
    // The day ends in 3 s, and the 5 s wait makes 8 s: at 7.5 s nothing has happened, at 9 s it
    // has.
    Manager<LoginState>().mDayOverTIme_ = static_cast<uint64_t>(now + 3000);
    Manager<WaveEvents>().mAdTurntableTimes = 7;
    Manager<DailyAllowances>().mAdGetCoinTimesByLackCoin = 4;
    DelayedActions& timers = Manager<DelayedActions>();
    timers.RegisterNewDayTimeEvent();
    CHECK(timers.HasDelayEvent("NewDayComing"));

    game.RunSeconds(7.5);
    CHECK_FALSE(timers.mNewDayNeedRelogin_);
    game.RunSeconds(1.5);
    CHECK(timers.mNewDayNeedRelogin_);
    // The new day copies the daily allowances, 7 and 4 here, into the player's fields.
    CHECK(Manager<PersonFields>().mAdTurntableMaxTimes == 7);
    CHECK(Manager<PersonFields>().mAdGetCoinMaxTimesByLackCoin == 4);
}
