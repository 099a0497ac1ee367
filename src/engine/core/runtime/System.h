#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

/// The steps of a frame in which systems work, in order. Components start before each step that runs game code.
enum class Phase {
    eInput,
    ePointer,
    eTransfers,
    eTriggers,
    // Components update here.
    eBehaviours,
    // Routines resume here.
    eTweens,
    eTimelines,
    eAnimators,
    eSkeletons,
    // Components late-update here.
    eParticles,
    eTrails,
    /// Runs twice a frame, the second time last of all, so it must only act on what has changed.
    eLayout,
    eAudio,
    // Then end-of-frame routines, destruction and a pending scene change.
    eNever,
};

/// State and per-frame work that belongs to the running engine rather than to a node. Reach one through Use.
class System {
public:
    explicit System(Phase phase = Phase::eNever) : mPhase_(phase) {}
    System(const System&) = delete;
    System& operator=(const System&) = delete;
    virtual ~System() = default;

    Phase GetPhase() const { return mPhase_; }
    virtual void Step() {}

private:
    Phase mPhase_;
};

namespace detail {
/// Hands a system to the running engine, which calls `forget` just before it deletes the system.
void AdoptSystem(std::unique_ptr<System> system, void (*forget)());
/// Calls `reset` when the current or next run of the engine ends. Safe on any thread.
void AtEndOfRun(std::function<void()> reset);

template <class T>
inline T* gSystem = nullptr;
}  // namespace detail

/// The running engine's T, made on first use. Systems end after all nodes, the last made first. Main thread only.
template <std::derived_from<System> T>
T& Use() {
    if (!detail::gSystem<T>) [[unlikely]] {
        auto system = std::make_unique<T>();
        T* const made = system.get();
        detail::AdoptSystem(std::move(system), [] { detail::gSystem<T> = nullptr; });
        detail::gSystem<T> = made;
    }
    return *detail::gSystem<T>;
}

/// A static variable that goes back to its first value when the engine stops, so that one process can run the game
/// many times over: `static inline PerRun<int> sCounter_;`. Main thread only.
template <class T>
class PerRun {
public:
    PerRun() : mMake_([] { return std::make_unique<T>(); }) {}
    PerRun(T initial) : mMake_([initial = std::move(initial)] { return std::make_unique<T>(initial); }) {}
    PerRun(const PerRun&) = delete;

    T& operator*() {
        if (!mValue_) [[unlikely]] {
            mValue_ = mMake_();
            detail::AtEndOfRun([this] { mValue_.reset(); });
        }
        return *mValue_;
    }
    T* operator->() { return &**this; }
    operator T&() { return **this; }
    PerRun& operator=(T value) {
        **this = std::move(value);
        return *this;
    }

private:
    std::function<std::unique_ptr<T>()> mMake_;
    std::unique_ptr<T> mValue_;
};

}  // namespace engine
