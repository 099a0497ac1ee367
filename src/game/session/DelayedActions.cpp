#include "game/session/DelayedActions.h"

RoutineHandle DelayedActions::PushActionNextFrame(std::function<void()> action) {
    return Host().StartRoutine(NextFrameAction(std::move(action)));
}

Routine DelayedActions::NextFrameAction(std::function<void()> action) {
    co_await NextFrame();
    if (action) action();
}
