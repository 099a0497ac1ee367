#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/runtime/System.h"

namespace engine {

/// Writes files on a thread of its own, so that a frame never waits for the disk: `Use<FileWriter>().Queue(...)`.
/// Jobs run one at a time in the order queued. Ending the run finishes every job.
///
/// Queue and Finish are for the main thread. A job runs on the writer's thread, so it touches only what it owns, and
/// a failure inside it is its own to catch and report.
class FileWriter final : public System {
public:
    FileWriter() = default;
    ~FileWriter() override;

    void Queue(std::function<void()> job);
    /// The same for a job that writes the whole of `file`: one still waiting for that file is dropped, since this one
    /// writes all that it would. So however long the writer waits for the processor, what waits for it stays bounded.
    /// What a dropped job holds is let go on the writer's thread; beyond `kDroppedHeld` such jobs, the oldest goes
    /// here.
    void QueueReplacing(std::string file, std::function<void()> job);
    static constexpr size_t kDroppedHeld = 4;
    /// How many jobs wait, the one running aside.
    size_t Waiting();
    /// Returns once every job queued so far has run.
    void Finish();
    /// Finishes the running engine's writer, if it has one. Even while the engine quits.
    static void FinishRunning();

private:
    struct Job {
        /// Empty for a job that replaces none.
        std::string file;
        std::function<void()> run;
    };

    void Add(Job job);
    void Work();

    std::mutex mMutex_;
    std::condition_variable mChanged_;
    std::deque<Job> mWaiting_;
    /// Dropped jobs, for the writer to let go of.
    std::deque<std::function<void()>> mDropped_;
    bool mBusy_ = false;
    bool mStopping_ = false;
    std::thread mThread_;
};

}  // namespace engine
