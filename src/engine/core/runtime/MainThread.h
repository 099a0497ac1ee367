#pragma once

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

}  // namespace engine
