/*
 * Checks how raw input events become the state that the game reads frame by frame. The tests push
 * events into InputFeed, which has no visible effect until the engine steps, and then ask Input
 * what that frame shows. Several events may wait in the queue at once, so the tests look at how
 * they are spread over frames, how fingers are numbered and what is lost when input is switched
 * off.
 */
#include <doctest/doctest.h>

#include "engine/input/InputFeed.h"
#include "support/TestEngine.h"

using namespace engine;

TEST_CASE("two clicks that arrive within one frame are seen phase by phase") {
    TestEngine engine;
    // Both clicks are fed before the first step, so six events are waiting when the engine starts
    // to read them.
    for (const float x : {10.f, 50.f}) {
        InputFeed::MouseDown({x, 0.f});
        InputFeed::MouseMove({x + 3.f, 0.f});
        InputFeed::MouseUp({x + 5.f, 0.f});
    }
    for (const float x : {10.f, 50.f}) {
        engine.Step();
        REQUIRE(Input::TouchCount() == 1);
        CHECK(Input::WasPointerPressed());
        CHECK(Input::GetTouch(0).fingerId == 0);
        // The press is seen where it happened: the move by 3 that is already waiting must not be
        // mixed into this frame.
        CHECK(Input::PointerPosition().x == x);
        engine.Step();
        CHECK(Input::WasPointerReleased());
        CHECK_FALSE(Input::IsPointerHeld());
        // The move and the release share one frame, so the pointer has gone from x to x + 5 since
        // the press.
        CHECK(Input::GetTouch(0).delta.x == 5.f);
    }
    engine.Step();
    CHECK(Input::TouchCount() == 0);
}

TEST_CASE("fingers keep their ids, and a second one is ignored without multi-touch") {
    TestEngine engine;
    InputFeed::TouchDown(700, {1.f, 1.f});
    InputFeed::TouchDown(900, {2.f, 2.f});
    engine.Step();
    InputFeed::TouchUp(700, {1.f, 1.f});
    InputFeed::TouchMove(900, {4.f, 2.f});
    engine.Step();
    // The ids of the system, 700 and 900, become fingers 0 and 1 in the order in which they came
    // down.
    CHECK(Input::GetTouch(0).phase == TouchPhase::eEnded);
    CHECK(Input::GetTouch(1).phase == TouchPhase::eMoved);

    Input::SetMultiTouch(false);
    InputFeed::TouchDown(5, {9.f, 9.f});
    engine.Step();
    REQUIRE(Input::TouchCount() == 1);
    // Finger 1 was already down when multi-touch was switched off, so it stays and keeps its id,
    // although it is now the first in the list. The new finger 5 gets no touch at all.
    CHECK(Input::GetTouch(0).fingerId == 1);
    CHECK(Input::GetTouch(0).phase == TouchPhase::eStationary);
}

TEST_CASE("a held key is pressed once and types its repeats in order") {
    TestEngine engine;
    InputFeed::KeyDown(Key::eBackspace);
    engine.Step();
    CHECK(Input::WasPressed(Key::eBackspace));
    InputFeed::Type("é");
    // A second key down without a key up between them is a repeat: it counts as a keystroke but
    // not as a new press.
    InputFeed::KeyDown(Key::eBackspace);
    engine.Step();
    CHECK_FALSE(Input::WasPressed(Key::eBackspace));
    REQUIRE(Input::Keystrokes().size() == 2);
    CHECK(Input::Keystrokes()[0].text == "é");
    CHECK(Input::Keystrokes()[1].key == Key::eBackspace);
}

TEST_CASE("switching input off cancels what is held and drops what comes") {
    TestEngine engine;
    InputFeed::MouseDown({1.f, 1.f});
    engine.Step();
    Input::SetEnabled(false);
    InputFeed::KeyDown(Key::eBack);
    engine.Step();
    // The held press is not dropped silently: it is shown for one more frame, marked as cancelled,
    // so that whoever follows it can let go.
    CHECK(Input::GetTouch(0).cancelled);
    CHECK_FALSE(Input::WasPressed(Key::eBack));

    Input::SetEnabled(true);
    // The release belongs to a press that was cancelled long before, so it must not bring up a
    // touch of its own.
    InputFeed::MouseUp({1.f, 1.f});
    engine.Step();
    CHECK(Input::TouchCount() == 0);
}
