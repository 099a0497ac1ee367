/*
 * Plays a real battle up to the pause window and tests what pausing, resuming and quitting do to
 * it. The fixture starts the stage, waits for the first wave and taps pause, so a test begins with
 * the window open and time stopped. From there the tests tap buttons by path and read the time
 * scale, the settings and the open windows.
 */
#include <doctest/doctest.h>

#include "framework/sound/SoundManager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/state/PlayerSettings.h"
#include "support/player/Journey.h"
#include "ui/battle/pause/UI_Pause.h"

namespace {

CurrentBattle& Battle() {
    return Manager<CurrentBattle>();
}

/// A battle whose pause button has come alive, with an empty window in place of the settlement.
struct Paused : Journey {
    Paused() {
        // Added before Begin so that the empty window is already in place when a quit battle opens
        // its settlement.
        AddFile("Windows/Battle/UI_GameOver.xml", R"(<Node name="UI_GameOver"><Canvas/></Node>)");
        Begin({.chooseBattle = [] { Battle().SetCurrentStageIndex(1); }});
        WaitForWave(0);
        // Without this the plane could be shot down while the test waits for the pause button, and
        // the battle would end before it is paused.
        plane::SetInvincible(true);
        RunSeconds(3);
        Tap("UI_InGame/BtnPause");
        WaitFor(UI_Pause::kName);
        RunSeconds(0.7);
    }
};

}  // namespace

TEST_CASE("the pause window stops the battle, changes nothing by opening, and its sound switch silences the music") {
    Paused game;
    // A copy, not a reference: it keeps the values from before the taps, whatever happens to the
    // live settings.
    const PlayerSettings before = Running<PlayerSettings>();
    CHECK(Time::Scale() == doctest::Approx(0.f));
    CHECK_FALSE(Battle().mNeedShowPauseUIWhenLoseFocus_);
    CHECK(Running<PlayerSettings>().mVibrateTag_ == before.mVibrateTag_);
    CHECK(Running<PlayerSettings>().mAutoSkipAngleEvil_ == before.mAutoSkipAngleEvil_);
    CHECK_FALSE(SoundManager::GetInstance()->IsMusicMute());

    game.Tap("UI_Pause/Btn_Sound/Track");
    CHECK(SoundManager::GetInstance()->IsMusicMute());
    CHECK_FALSE(SoundManager::GetInstance()->IsSoundMute());
    // Read before the tap, since the check is that the switch stores the opposite of the value in
    // force.
    const bool numbers = Running<PlayerSettings>().mNewIsShowHurtText_();
    game.Tap("UI_Pause/Btn_Number/Track");
    CHECK(Running<PlayerSettings>().mIsShowHurtText_ == !numbers);
    CHECK(Running<PlayerSettings>().mIsChangedHurtText_);

    game.Tap("UI_Pause/Btn_Continue");
    game.WaitUntilGone(UI_Pause::kName);
    game.RunSeconds(1);
    CHECK(Time::Scale() == doctest::Approx(1.f));
    CHECK(Battle().mNeedShowPauseUIWhenLoseFocus_);
}

TEST_CASE("quitting asks first, once the pause window has gone, and a quit battle is settled") {
    Paused game;
    game.Tap("UI_Pause/Btn_Menu");
    game.WaitFor("UI_Tips_QuitStage");
    CHECK_FALSE(game.IsOpen(UI_Pause::kName));

    // doctest runs the whole test case again for each subcase, so both answers start from a fresh
    // battle with the quit question just opened.
    SUBCASE("keep fighting") {
        game.RunSeconds(0.5);
        game.Tap("UI_Tips_QuitStage/Btn_Continue");
        game.WaitUntilGone("UI_Tips_QuitStage");
        game.RunSeconds(1);
        CHECK(Time::Scale() == doctest::Approx(1.f));
        CHECK_FALSE(game.IsOpen("UI_GameOver"));
    }
    SUBCASE("leave") {
        game.RunSeconds(0.5);
        game.Tap("UI_Tips_QuitStage/Btn_Quit");
        game.WaitFor("UI_GameOver");
        CHECK_FALSE(game.IsOpen("UI_Tips_QuitStage"));
    }
}
