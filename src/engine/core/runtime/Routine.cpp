/*
 * Passes control between nested routines and lets one wait for another. Awaiting a Routine runs it
 * at once on the caller's RoutineState, while awaiting a RoutineHandle or a Wait records a wait
 * there for the scheduler to test.
 */
#include "engine/core/runtime/Routine.h"

#include "engine/core/runtime/RoutineScheduler.h"

namespace engine {

std::coroutine_handle<> Routine::await_suspend(Frame caller) {
    mFrame_.promise().caller = caller;
    mFrame_.promise().state = caller.promise().state;
    return mFrame_;
}

void Routine::await_resume() const {
    if (mFrame_.promise().failure) std::rethrow_exception(mFrame_.promise().failure);
}

std::coroutine_handle<> Routine::Leave(Frame frame) noexcept {
    const promise_type& promise = frame.promise();
    // After a stop the caller is not resumed: control falls back to RoutineState::Resume, which
    // releases the frames.
    if (promise.caller && !promise.state->ended) return promise.caller;
    return std::noop_coroutine();
}

bool RoutineHandle::IsRunning() const {
    const auto state = mState_.lock();
    return state && !state->ended;
}

void RoutineHandle::Stop() const {
    if (const auto state = mState_.lock()) state->Stop();
}

void RoutineHandle::await_suspend(Routine::Frame waiter) const {
    // A routine that runs to its end resumes its waiters at once; one that is stopped is noticed by the condition.
    RoutineState& waiting = *waiter.promise().state;
    // The lock succeeds because await_ready has just found the routine running.
    mState_.lock()->waiters.push_back(waiting.weak_from_this());
    waiting.BeginWait(waiter, Until([awaited = *this] { return !awaited.IsRunning(); }));
}

void Wait::await_suspend(Routine::Frame waiter) {
    waiter.promise().state->BeginWait(waiter, *this);
}

}  // namespace engine
