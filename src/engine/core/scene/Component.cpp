/*
 * Drives a component's life: flags record what has happened to it, and RefreshRunning compares
 * them with its node's state to decide when it joins or leaves the update lists and which hook
 * runs. Routines and timers share one list, mRoutines_, and go through Launch to the scheduler;
 * the component keeps them so that it can stop them by name or all at once.
 */
#include "engine/core/scene/Component.h"

#include <algorithm>

#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/RoutineScheduler.h"
#include "engine/core/scene/World.h"

namespace engine {
namespace {

Routine WaitThenCall(Wait wait, std::function<void()> callback) {
    co_await wait;
    callback();
}

}  // namespace

void Component::SetEnabled(bool enabled) {
    mEnabled_ = enabled;
    RefreshRunning();
}

void Component::DestroyComponent(float delaySeconds) {
    // The mark is set at once only when there is no delay; the destruction itself comes later
    // either way.
    if (delaySeconds <= 0.f) mDoomed_ = true;
    Use<World>().DestroyLater(*this, delaySeconds);
}

void Component::DestroyComponentNow() {
    Use<World>().Destroy(*this);
}

void Component::Update() {
    Use<World>().updates.Exclude(*this);
}

void Component::LateUpdate() {
    Use<World>().lateUpdates.Exclude(*this);
}

void Component::Call(void (Component::*hook)()) {
    try {
        (this->*hook)();
    } catch (...) {
        Log::CaughtException(TypeName(typeid(*this)) + (mNode_ ? " on " + mNode_->Path() : ""));
    }
}

void Component::Create() {
    // The exchange stands last, so a dead or dying component is not marked as created, and a
    // second call finds the mark and does nothing.
    if (IsAlive() && !mDying_ && !std::exchange(mCreated_, true)) Call(&Component::OnCreate);
}

void Component::RefreshRunning() {
    const bool shouldRun = mCreated_ && mEnabled_ && !mDying_ && mNode_ && mNode_->IsActive();
    if (shouldRun == mRunning_) return;
    // Set before the hook runs: if OnEnable disables the component, the nested call sees it
    // running and properly leaves the lists and calls OnDisable.
    mRunning_ = shouldRun;

    World& world = Use<World>();
    if (!mRunning_) {
        world.LeaveUpdates(*this);
    } else if (mStarted_) {
        // OnStart is behind it, so it goes straight back to the updates; one that has not started
        // must queue for that first.
        world.JoinUpdates(*this);
    } else {
        world.QueueStart(*this);
    }
    Call(mRunning_ ? &Component::OnEnable : &Component::OnDisable);
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
    return Launch(std::make_shared<RoutineState>(std::move(routine), std::move(name)));
}

RoutineHandle Component::StartRoutine(std::function<Routine()> body, std::string name) {
    return Launch(std::make_shared<RoutineState>(std::move(body), std::move(name)));
}

RoutineHandle Component::CallAfter(Wait wait, std::function<void()> callback, std::string name) {
    auto state = std::make_shared<RoutineState>(WaitThenCall(std::move(wait), std::move(callback)), std::move(name));
    state->isTimer = true;
    return Launch(std::move(state));
}

RoutineHandle Component::Launch(std::shared_ptr<RoutineState> state) {
    if (!IsAlive() || mDying_) return {};
    if (!state->isTimer && !mNode_->IsActive()) {
        Log::Warning("A routine cannot start on the inactive node {}", mNode_->Path());
        return {};
    }
    // Ended routines stay listed until the next launch clears them out, which is why HasRoutine
    // also tests ended.
    std::erase_if(mRoutines_, [](const auto& routine) { return routine->ended; });
    // Listed before Start, which runs the routine up to its first wait, so that code in it can
    // already find or stop it by name.
    mRoutines_.push_back(state);
    state->ownerType = &typeid(*this);
    Use<RoutineScheduler>().Start(state);
    return RoutineHandle(state);
}

void Component::StopRoutine(std::string_view name) {
    // Goes over a copy, so that a change to mRoutines_ during Stop cannot invalidate the loop.
    for (const auto& routine : std::vector(mRoutines_)) {
        if (routine->name == name) routine->Stop();
    }
}

void Component::StopAllRoutines() {
    StopRoutines(false);
}

void Component::StopRoutines(bool timersToo) {
    // Most components have none, and a destroyed tree asks each of them.
    if (mRoutines_.empty()) return;
    // The member is emptied first and the timers to keep are put back, so a routine launched
    // during a Stop lands in the new list and is not stopped by this loop.
    for (const auto& routine : std::exchange(mRoutines_, {})) {
        if (routine->isTimer && !timersToo) {
            mRoutines_.push_back(routine);
        } else {
            routine->Stop();
        }
    }
}

bool Component::HasRoutine(std::string_view name) const {
    return std::ranges::any_of(mRoutines_,
                               [&](const auto& routine) { return !routine->ended && routine->name == name; });
}

}  // namespace engine

REGISTER_RECORD(engine::Component);
