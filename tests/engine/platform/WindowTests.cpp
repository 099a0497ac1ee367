/*
 * Checks how time, window size and SDL events reach the game. Pacing and screen area are tested as
 * plain arithmetic, while the last two tests set environment variables before constructing a
 * Window, since these steer SDL's choice of video driver. In the host loop test, events are queued
 * before the loop starts, and a component records what arrives and then queues the quit event that
 * ends it.
 */
#include <SDL2/SDL.h>
#include <doctest/doctest.h>

#include <cstdlib>

#include "engine/core/runtime/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/HostLoop.h"
#include "engine/platform/StepPacer.h"
#include "engine/platform/Window.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

/// Sets or removes an environment variable while it lives.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : mName_(name) {
        // The old value is copied into a string, because the pointer from getenv may not survive
        // the setenv that follows.
        if (const char* before = std::getenv(name)) mBefore_ = before;
        Set(value);
    }
    ~ScopedVariable() { Set(mBefore_ ? mBefore_->c_str() : nullptr); }

private:
    void Set(const char* value) const { value ? setenv(mName_, value, 1) : unsetenv(mName_); }

    // Kept as a bare pointer, so the name must outlive this object; the tests pass literals.
    const char* mName_;
    std::optional<std::string> mBefore_;
};

void Push(SDL_Event event) {
    SDL_PushEvent(&event);
}

void PushWindowEvent(SDL_WindowEventID id) {
    Push({.window = {.type = SDL_WINDOWEVENT, .event = static_cast<Uint8>(id)}});
}

/// Notes what the game would see, and closes the window after a few frames.
class HostProbe final : public Component {
public:
    std::string heard;

private:
    void Update() override {
        if (Input::WasPointerPressed()) {
            heard += fmt::format("press {:.1f} {:.1f}; ", Input::PointerPosition().x / 720,
                                 Input::PointerPosition().y / 1280);
        }
        if (Input::WasPressed(Key::eBack)) heard += "back; ";
        // The events below are queued once, in the third frame, after the click and key have had
        // time to be heard.
        if (Time::FrameCount() != 3) return;
        // Losing and regaining focus must leave no trace in heard; the one "no focus; " has to
        // come from the minimising.
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
        Push({.type = SDL_QUIT});
    }
    void OnFocus(bool focused) override { heard += focused ? "focus; " : "no focus; "; }
};

}  // namespace

TEST_CASE("logic steps 60 times a second on any display, evenly at 60 Hz, and does not leap after a stall") {
    for (const int hertz : {20, 30, 50, 60, 75, 144}) {
        StepPacer pacer;
        int steps = 0;
        for (int picture = 0; picture < hertz * 10; ++picture) {
            // The jitter of a millisecond alternates in sign and the number of pictures is even,
            // so it cancels out: ten seconds should give 600 steps, give or take one. At 20 Hz
            // that is three steps a picture.
            const int due = pacer.Advance(1.0 / hertz + (picture % 2 ? 0.001 : -0.001));
            if (hertz == 60) REQUIRE(due == 1);
            steps += due;
        }
        CHECK(std::abs(steps - 600) <= 1);
    }
    StepPacer pacer;
    CHECK(pacer.Advance(30) == StepPacer::kMostStepsAtOnce);
    // Nothing of the 30 seconds may be left over: time beyond the cap is dropped, not paid back in
    // later pictures.
    CHECK(pacer.Advance(0) == 0);
}

TEST_CASE("the screen keeps its shape in any window") {
    // The shape is 720 by 1280. A window 1920 wide leaves (1920 - 720) / 2 = 600 on each side; one
    // of 360 by 1000 fits 360 by 640, with 180 above and below.
    CHECK(Window::ScreenArea(1920, 1280) == PixelRect{600, 0, 720, 1280});
    CHECK(Window::ScreenArea(360, 1000) == PixelRect{0, 180, 360, 640});
}

TEST_CASE("with no display, opening the window says so") {
    // The Wayland variable gets a bogus name instead of being removed, since the Wayland client
    // library falls back to a default socket when it is unset.
    const ScopedVariable unset[] = {{"SDL_VIDEODRIVER", nullptr}, {"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", "none"}};
    CHECK_THROWS_AS(Window("Test"), NoDisplayError);
}

TEST_CASE("the host loop hands on clicks and keys, and only minimising takes the focus") {
    const ScopedVariable driver("SDL_VIDEODRIVER", "offscreen");
    Window window("Test");
    TestEngine engine;
    const auto probe = Node::Create()->AddComponent<HostProbe>();
    // Window points count down from the top and the pointer position counts up from the bottom, so
    // a click at 0.1 of the height is heard as 0.9.
    const glm::ivec2 point(window.SizeInPoints() * Vec2(0.2f, 0.1f));
    Push({.button = {.type = SDL_MOUSEBUTTONDOWN,
                     .button = SDL_BUTTON_LEFT,
                     .state = SDL_PRESSED,
                     .x = point.x,
                     .y = point.y}});
    Push({.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.sym = SDLK_ESCAPE}}});

    RunInWindow(*engine, window);
    CHECK(probe->heard == "press 0.2 0.9; back; no focus; ");
}
