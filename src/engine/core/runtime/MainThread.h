#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

/// The way back from a worker thread. Take it on the main thread and give the worker a copy: it may outlive the
/// engine, and what is posted then is dropped.
class MainThread {
public:
    static std::shared_ptr<MainThread> Current();

    /// Runs the work at the start of a later frame, in the order of posting. Safe on any thread.
    void Post(std::function<void()> work);

private:
    friend class Engine;

    void RunPosted();
    void Close();

    std::mutex mMutex_;
    std::vector<std::function<void()>> mPosted_;
    bool mClosed_ = false;
};

/// Held by a worker thread for as long as it works on something whose result the main thread will take. A run on a
/// virtual clock waits between frames until none is held, so that the result comes at the same frame however busy
/// the machine is.
class BackgroundWork {
public:
    BackgroundWork() { ++sHeld_; }
    BackgroundWork(const BackgroundWork&) : BackgroundWork() {}
    BackgroundWork& operator=(const BackgroundWork&) = default;
    ~BackgroundWork() { --sHeld_; }

    static bool AnyHeld() { return sHeld_ > 0; }

private:
    static inline std::atomic<int> sHeld_ = 0;
};

}  // namespace engine
