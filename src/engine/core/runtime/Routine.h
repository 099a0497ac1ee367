#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/scene/Object.h"

namespace engine {

struct RoutineState;

/// A flow that spans frames, written as a coroutine and run by Component::StartRoutine:
///
///     Routine Banner::Announce(int wave) {   // parameters by value: references would dangle
///         co_await Seconds(0.5f);
///         co_await FadeOut();                // runs inside this routine, and stops with it
///         co_await StartRoutine(Blink());    // runs by itself, and goes on if this one is stopped
///     }
///
/// An exception passes up through inner routines; at the top it is logged and ends that routine only. A member
/// routine of a scene object pins it, so `this` stays readable even when the routine runs on another owner.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    struct promise_type {
        promise_type() = default;
        template <class Self, class... Rest>
            requires std::convertible_to<Self*, const Object*>
        explicit promise_type(Self& object, Rest&...) : self(std::in_place, &object) {}

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct ReturnToCaller : std::suspend_always {
                std::coroutine_handle<> await_suspend(Frame frame) noexcept { return Leave(frame); }
            };
            return ReturnToCaller{};
        }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        std::optional<Pin<const Object>> self;
        RoutineState* state = nullptr;
        Frame caller;
        std::exception_ptr failure;
    };

    Routine(Routine&& other) noexcept : mFrame_(std::exchange(other.mFrame_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        std::swap(mFrame_, other.mFrame_);
        return *this;
    }
    ~Routine() {
        if (mFrame_) mFrame_.destroy();
    }

    bool await_ready() const { return false; }
    std::coroutine_handle<> await_suspend(Frame caller);
    void await_resume() const;

private:
    friend struct RoutineState;

    explicit Routine(Frame frame) : mFrame_(frame) {}
    static std::coroutine_handle<> Leave(Frame frame) noexcept;

    Frame mFrame_;
};

/// Refers to a started routine. Awaiting it waits until that routine has ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : mState_(std::move(state)) {}

    bool IsRunning() const;
    /// A routine that stops itself runs on to its next wait.
    void Stop() const;

    bool await_ready() const { return !IsRunning(); }
    void await_suspend(Routine::Frame waiter) const;
    void await_resume() const {}

private:
    std::weak_ptr<RoutineState> mState_;
};

/// What a routine waits for. Waits are checked once a frame, after the updates, and never in the frame in which they
/// began; only a condition that already holds does not wait at all.
struct [[nodiscard]] Wait {
    enum class Kind { eFrames, eGameTime, eRealTime, eCondition, eEndOfFrame };

    Kind kind = Kind::eFrames;
    double amount = 0;
    std::function<bool()> condition;

    bool await_ready() const { return kind == Kind::eCondition && condition(); }
    void await_suspend(Routine::Frame waiter);
    void await_resume() const {}
};

inline Wait Frames(int count) {
    return {Wait::Kind::eFrames, static_cast<double>(count)};
}
inline Wait NextFrame() {
    return Frames(1);
}
/// Game time, which follows the time scale.
inline Wait Seconds(double seconds) {
    return {Wait::Kind::eGameTime, seconds};
}
inline Wait RealSeconds(double seconds) {
    return {Wait::Kind::eRealTime, seconds};
}
/// After the late updates and the layout of this frame.
inline Wait EndOfFrame() {
    return {Wait::Kind::eEndOfFrame};
}
inline Wait Until(std::function<bool()> condition) {
    return {Wait::Kind::eCondition, 0, std::move(condition)};
}
inline Wait While(std::function<bool()> condition) {
    return Until([condition = std::move(condition)] { return !condition(); });
}
template <class T>
Wait UntilDestroyed(const Handle<T>& handle) {
    return Until([id = handle.Id()] { return !id.IsAlive(); });
}

}  // namespace engine
