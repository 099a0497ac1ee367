#include "engine/core/runtime/RoutineScheduler.h"

#include "engine/core/base/Log.h"
#include "engine/core/data/TypeInfo.h"
#include "engine/core/runtime/Time.h"

namespace engine {
namespace {

/// Keeps a wait of a whole number of frames from lasting one more through rounding.
constexpr double kTimeSlack = 1e-6;

}  // namespace

RoutineState::RoutineState(Routine routine, std::string name) : name(std::move(name)), outermost(std::move(routine)) {}

RoutineState::RoutineState(std::function<Routine()> body, std::string name)
    : name(std::move(name)), body(std::move(body)), outermost(this->body()) {}

void RoutineState::Resume() {
    // Only an ended routine has released its frames.
    if (ended || executing || !outermost) return;
    const auto keepAlive = shared_from_this();
    // Frames are released only once the routine is no longer executing, so this one lasts the resumption.
    const Routine::Frame outer = outermost->mFrame_;
    if (!innermost) {
        innermost = outer;
        innermost.promise().state = this;
    }
    executing = true;
    innermost.resume();
    executing = false;

    if (outer.done()) {
        Finish(outer.promise().failure);
    } else if (ended) {
        Release();
    }
}

void RoutineState::Finish(std::exception_ptr failure) {
    if (failure) Guarded(Describe(), [&] { std::rethrow_exception(failure); });
    Stop();
    for (const auto& waiter : std::exchange(waiters, {})) {
        if (const auto routine = waiter.lock()) routine->Resume();
    }
}

void RoutineState::Stop() {
    ended = true;
    if (!executing) Release();
}

void RoutineState::Release() {
    // Moved out first: the destructors of a routine's locals may come back here.
    const std::function<Routine()> captures = std::exchange(body, {});
    const std::optional<Routine> frames = std::exchange(outermost, {});
    wait = {};
}

std::string RoutineState::Describe() const {
    return fmt::format("a routine {}of {}", name.empty() ? "" : name + ' ', TypeName(*ownerType));
}

void RoutineState::BeginWait(Routine::Frame waiter, Wait newWait) {
    innermost = waiter;
    wait = std::move(newWait);
    waitFrame = Time::FrameCount();
    waitUntil = (wait.kind == Wait::Kind::eGameTime ? Time::Now() : Time::RealNow()) + wait.amount - kTimeSlack;
}

bool RoutineState::IsDue() {
    if (ended || waitFrame == Time::FrameCount()) return false;
    switch (wait.kind) {
        case Wait::Kind::eFrames:
            return static_cast<double>(Time::FrameCount() - waitFrame) >= wait.amount;
        case Wait::Kind::eGameTime:
            return Time::Now() >= waitUntil;
        case Wait::Kind::eRealTime:
            return Time::RealNow() >= waitUntil;
        case Wait::Kind::eEndOfFrame:
            return false;
        case Wait::Kind::eCondition:
            break;
    }

    // The condition is the routine's own code: it may throw, or stop the routine.
    bool holds = false;
    executing = true;
    try {
        holds = wait.condition();
    } catch (...) {
        Log::CaughtException(Describe());
        ended = true;
    }
    executing = false;
    if (ended) Release();
    return holds && !ended;
}

void RoutineScheduler::Start(const std::shared_ptr<RoutineState>& routine) {
    mRoutines_.push_back(routine);
    routine->Resume();
}

void RoutineScheduler::ResumeDue() {
    for (size_t i = 0, count = mRoutines_.size(); i < count; ++i) {
        RoutineState& routine = *mRoutines_[i];
        if (routine.IsDue()) routine.Resume();
    }
}

void RoutineScheduler::ResumeAtEndOfFrame() {
    for (size_t i = 0, count = mRoutines_.size(); i < count; ++i) {
        RoutineState& routine = *mRoutines_[i];
        if (routine.wait.kind == Wait::Kind::eEndOfFrame) routine.Resume();
    }
    std::erase_if(mRoutines_, [](const auto& routine) { return routine->ended; });
}

}  // namespace engine
