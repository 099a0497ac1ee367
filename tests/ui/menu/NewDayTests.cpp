/*
 * Checks when the new-day window appears over the menu. Each test first writes the end of the
 * server's day into the login state, then registers the new-day event, and runs the game's clock
 * to either side of the moment at which the window is due.
 */
#include <doctest/doctest.h>

#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "game/session/DelayedActions.h"
#include "game/session/TutorialFlags.h"
#include "game/sync/LoginState.h"
#include "support/game/NewPlayer.h"

TEST_CASE("on the menu the new-day window opens about 5 s after the server's day ends") {
    NewPlayer game;
    Manager<TutorialFlags>().mTalentTimeCollectTeachTag_ = true;
    game.Start("Scene_MainMenu");
    game.RunSeconds(0.1);
    const int64_t now = Calendar::GetTimeStamp(true);
    // The day ends 3 s from now; with the delay of about 5 s the window is due near 8 s, so it is
    // still closed at 7.5 s and open at 9 s.
    Manager<LoginState>().mDayOverTIme_ = static_cast<uint64_t>(now + 3000);
    Manager<DelayedActions>().RegisterNewDayTimeEvent();
    const auto open = [] { return UI_Manager::GetInstance()->IsWindowExist("UI_Date_Update"); };
    game.RunSeconds(7.5);
    CHECK_FALSE(open());
    game.RunSeconds(1.5);
    CHECK(open());
}

TEST_CASE("a new day that comes while a lesson leads the player on the menu opens its window when the lesson ends") {
    NewPlayer game;
    game.Start("Scene_MainMenu");
    game.RunSeconds(3);
    const auto tutor = UI_TutorManager::GetInstance();
    REQUIRE(tutor->IsTutoring());
    Manager<LoginState>().mDayOverTIme_ = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    Manager<DelayedActions>().RegisterNewDayTimeEvent();
    const auto open = [] { return UI_Manager::GetInstance()->IsWindowExist("UI_Date_Update"); };
    // Over the lesson's mask the window could take no tap, and the lesson's control none either.
    game.RunSeconds(9);
    CHECK_FALSE(open());
    // The day was already over when the event was registered, so only the lesson held the window
    // back for those 9 s.
    tutor->ForceEndTutor();
    game.RunSeconds(1);
    CHECK_FALSE(open());
    game.RunSeconds(1.5);
    CHECK(open());
}
