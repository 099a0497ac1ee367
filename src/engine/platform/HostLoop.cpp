/*
 * Runs the engine inside a window, one turn at a time. A turn first hands all waiting events to
 * WindowEvents, which passes on input and keeps the minimised and closing states that the turn
 * then reads. The real time since the last turn goes to the pacer, which says how many steps are
 * due. The turn either sleeps until the next step or runs those due and presents once.
 */
#include "engine/platform/HostLoop.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/core/runtime/Engine.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/StepPacer.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowInput.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

using SteadyClock = std::chrono::steady_clock;
using RealSeconds = std::chrono::duration<double>;

constexpr double kFrameRateSampleSeconds = 0.5;
constexpr int kMinimisedPollMillis = 100;

class HostLoop {
public:
    HostLoop(Engine& engine, Window& window) : mEngine_(engine), mWindow_(window), mEvents_(window) {}

    void Turn() {
        for (SDL_Event event; SDL_PollEvent(&event);) mEvents_.Handle(mEngine_, event);
        // A quit asked while minimised still needs its frames, for what holds it back to finish.
        if (mEvents_.IsMinimised() && !mEvents_.IsCloseAsked()) {
            // With no event to fill in, this leaves the event queued for the next turn's poll, so
            // a restored window wakes the loop early.
            SDL_WaitEventTimeout(nullptr, kMinimisedPollMillis);
            // Time spent minimised must not reach the pacer as time to catch up on.
            mLastTurn_ = SteadyClock::now();
            return;
        }
        const auto now = SteadyClock::now();
        const double seconds = RealSeconds(now - std::exchange(mLastTurn_, now)).count();
        const int steps = mPacer_.Advance(seconds);
        SampleFrameRate(seconds, steps > 0);
        if (steps == 0) return std::this_thread::sleep_for(RealSeconds(mPacer_.SecondsUntilNextStep()));
        // A step may itself ask to quit, and the rest of the batch is then dropped.
        for (int i = 0; i < steps && !mEngine_.IsQuitRequested(); ++i) mEngine_.Step();
        mWindow_.Present();
    }

private:
    // Turns without a step add time but no picture: 30 pictures over 0.5 s report 60. Both sums
    // restart after each report.
    void SampleFrameRate(double seconds, bool showsPicture) {
        mSampleSeconds_ += seconds;
        mSamplePictures_ += showsPicture;
        if (mSampleSeconds_ < kFrameRateSampleSeconds) return;
        Screen::ReportFrameRate(
            static_cast<float>(std::exchange(mSamplePictures_, 0) / std::exchange(mSampleSeconds_, 0)));
    }

    Engine& mEngine_;
    Window& mWindow_;
    WindowEvents mEvents_;
    StepPacer mPacer_;
    SteadyClock::time_point mLastTurn_ = SteadyClock::now();
    double mSampleSeconds_ = 0;
    int mSamplePictures_ = 0;
};

}  // namespace

void WindowEvents::Handle(Engine& engine, const SDL_Event& event) {
    FeedInputEvent(event, mWindow_);
    if (event.type == SDL_QUIT) {
        mCloseAsked_ = true;
        engine.RequestQuit();
    }
    if (event.type != SDL_WINDOWEVENT) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            return SetMinimised(engine, true);
        case SDL_WINDOWEVENT_RESTORED:
        // A minimised window can come back straight to its maximised state, so this ends the pause
        // too.
        case SDL_WINDOWEVENT_MAXIMIZED:
            return SetMinimised(engine, false);
        default:
            return;
    }
}

void WindowEvents::SetMinimised(Engine& engine, bool minimised) {
    mMinimised_ = minimised;
    // Fingers lifted while the window is away may never be reported.
    if (minimised) InputFeed::CancelTouches();
    engine.SetFocused(!minimised);
    engine.SetPaused(minimised);
}

void RunInWindow(Engine& engine, Window& window) {
    InputFeed::SetDevice(MakeDesktopInputDevice());
    // The loop's clock starts here, so the set-up above does not count as elapsed time.
    HostLoop loop(engine, window);
    while (!engine.IsQuitRequested()) loop.Turn();
}

}  // namespace engine
