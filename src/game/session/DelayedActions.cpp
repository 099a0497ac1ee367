#include "game/session/DelayedActions.h"

#include "game/session/Calendar.h"

RoutineHandle DelayedActions::PushActionNextFrame(std::function<void()> action) {
    return Host().StartRoutine(NextFrameAction(std::move(action)));
}

Routine DelayedActions::NextFrameAction(std::function<void()> action) {
    co_await NextFrame();
    if (action) action();
}

void DelayedActions::RegisterDelayEvent(const std::string& name, int64_t millis, std::function<void()> action) {
    if (name.empty() || !action) return;
    mRegisterTimeCountDownTimes[name] = millis;
    mRegisterTimeContDownEvents[name] = std::move(action);
}

void DelayedActions::RegisterTimeEvent(const std::string& name, int64_t serverMillis, std::function<void()> action) {
    const int64_t now = Calendar::GetTimeStamp(true);
    const int64_t due = serverMillis + kTimeEventLateMillis;
    if (due >= now) return RegisterDelayEvent(name, due - now, std::move(action));
    mRegisterTimeCountDownTimes.erase(name);
    mRegisterTimeContDownEvents.erase(name);
}

void DelayedActions::ClearDelayEvent() {
    mRegisterTimeCountDownTimes.clear();
    mRegisterTimeContDownEvents.clear();
}

void DelayedActions::DoRegisterCountDownEventUpdate() {
    mRegisterTimeContDownIntervalVar += Time::RealDelta();
    if (mRegisterTimeContDownIntervalVar <= 1.f) return;
    const int wholeSeconds = static_cast<int>(mRegisterTimeContDownIntervalVar);
    mRegisterTimeContDownIntervalVar -= static_cast<float>(wholeSeconds);

    std::vector<std::string> due;
    for (auto& [name, left] : mRegisterTimeCountDownTimes) {
        left -= int64_t{wholeSeconds} * 1000;
        if (left <= 0) due.push_back(name);
    }
    for (const std::string& name : due) {
        auto* action = mRegisterTimeContDownEvents.TryGet(name);
        if (!action) continue;
        // Taken out first, so that the action may register its name again for the next time.
        std::function<void()> taken = std::move(*action);
        mRegisterTimeContDownEvents.erase(name);
        mRegisterTimeCountDownTimes.erase(name);
        Host().StartRoutine(GuardedNextFrameAction(std::move(taken)));
    }
}

Routine DelayedActions::GuardedNextFrameAction(std::function<void()> action) {
    co_await NextFrame();
    try {
        action();
    } catch (const std::exception& error) {
        Log::Warning("DoRegisterCountDownEventUpdate Error {}", error.what());
    }
}
