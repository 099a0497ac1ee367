// A battle flown at a desk, with a real mouse in a real window, is the game's own flight to the judge: the mouse that
// moves about with its button up between drags steers nothing, and the server pays what the judge flew.

#include <doctest/doctest.h>

#include <string_view>

#include "backend/judge/JudgePool.h"
#include "engine/render/Screen.h"
#include "support/LogWatch.h"
#include "support/client/LedgerCheck.h"
#include "support/journey/Playthrough.h"
#include "support/player/Journey.h"
#include "support/player/RealWindow.h"

using namespace playthrough;

TEST_CASE(
    "a battle flown with a real mouse, moved about with its button up between drags and keys struck, is judged and "
    "paid") {
    const LogWatch failed("judge failed");
    const LogWatch unflown("was not flown");
    const VirtualDisplay display;
    RealWindow window;
    Journey game;
    game.PlayIn(window);
    // Every so often in the battle the player lets go of the button, wanders off with the mouse and comes back to
    // press again where it was.
    int drags = 0;
    int frames = 0;
    game.AfterEachFrame([&] {
        window.AfterFrame();
        const std::optional<Vec2> finger = game.Finger();
        if (!finger || !InScene("Scene_Game") || ++frames % 40 != 0) return;
        const auto onScreen = [](Vec2 point) { return glm::clamp(point, Vec2(40), Screen::kSize - 40.f); };
        if (onScreen(*finger) != *finger) return;
        window.Release(*finger);
        window.Move(onScreen(*finger + Vec2(70, -90)));
        window.Move(onScreen(*finger + Vec2(-50, 40)));
        // And with the button up, a key or two that a battle takes no notice of, as a hand resting on the keyboard.
        for (const std::string_view key : {"space", "Left", "Return"}) {
            window.KeyDown(key);
            window.KeyUp(key);
        }
        window.Press(*finger);
        ++drags;
    });
    game.Begin({.judge = backend::JudgePool::ProgramBeside(backend::JudgePool::RunningProgram())});
    REQUIRE(game.RunUntil([] { return InScene("Scene_Game"); }, 60));
    const int stage = PlayerMirror::OfGame().stage;
    FlyToSettlement(game, "MouseBattle_Judged");
    REQUIRE(game.RunUntil([] { return InScene("Scene_MainMenu"); }, 60));
    CHECK(drags > 5);
    CHECK(failed.Lines().empty());
    CHECK(unflown.Lines().empty());
    // The settlement that the game shows and keeps is the server's, which is the judge's flight.
    CHECK(PlayerMirror::OfGame().stage == stage + 1);
    CHECK(Join(CheckLedgerMirrorsGame(), "; ") == "");
}

TEST_CASE("a finger held down from the loading into the battle, then flown with, is judged and paid") {
    const LogWatch failed("judge failed");
    const LogWatch unflown("was not flown");
    Journey game;
    game.Begin({.judge = backend::JudgePool::ProgramBeside(backend::JudgePool::RunningProgram())});
    // The finger goes down while the battle is still being made, and stays down as it begins.
    REQUIRE_FALSE(InScene("Scene_Game"));
    game.PutFinger(Screen::kSize / 2.f);
    REQUIRE(game.RunUntil([] { return InScene("Scene_Game"); }, 60));
    for (int step = 0; step < 30; ++step) game.PutFinger(Screen::kSize / 2.f + Vec2(4.f * step, -3.f * step));
    const int stage = PlayerMirror::OfGame().stage;
    FlyToSettlement(game, "HeldFinger_Judged");
    REQUIRE(game.RunUntil([] { return InScene("Scene_MainMenu"); }, 60));
    CHECK(failed.Lines().empty());
    CHECK(unflown.Lines().empty());
    CHECK(PlayerMirror::OfGame().stage == stage + 1);
    CHECK(Join(CheckLedgerMirrorsGame(), "; ") == "");
}
