#include "engine/core/runtime/FileWriter.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <utility>

namespace engine {

FileWriter::~FileWriter() {
    {
        const std::scoped_lock lock(mMutex_);
        mStopping_ = true;
    }
    mChanged_.notify_all();
    if (mThread_.joinable()) mThread_.join();
}

void FileWriter::Queue(std::function<void()> job) {
    Add({{}, std::move(job)});
}

void FileWriter::QueueReplacing(std::string file, std::function<void()> job) {
    Add({std::move(file), std::move(job)});
}

size_t FileWriter::Waiting() {
    const std::scoped_lock lock(mMutex_);
    return mWaiting_.size();
}

void FileWriter::Add(Job job) {
    // What the writer cannot take any more goes once the lock is let go.
    std::function<void()> dropped;
    {
        const std::scoped_lock lock(mMutex_);
        if (!job.file.empty()) {
            const auto older = std::ranges::find(mWaiting_, job.file, &Job::file);
            if (older != mWaiting_.end()) {
                // A job for a whole file holds a copy of what it writes, whose memory a frame has long left: freeing
                // it here would cost the frame a cache miss for each of its lines.
                if (mDropped_.size() == kDroppedHeld) {
                    dropped = std::move(mDropped_.front());
                    mDropped_.pop_front();
                }
                mDropped_.push_back(std::move(older->run));
                mWaiting_.erase(older);
            }
        }
        mWaiting_.push_back(std::move(job));
        if (!mThread_.joinable()) mThread_ = std::thread([this] { Work(); });
    }
    mChanged_.notify_all();
}

void FileWriter::Finish() {
    std::unique_lock lock(mMutex_);
    mChanged_.wait(lock, [this] { return mWaiting_.empty() && !mBusy_; });
}

void FileWriter::FinishRunning() {
    if (detail::gSystem<FileWriter>) detail::gSystem<FileWriter>->Finish();
}

void FileWriter::Work() {
    // The writer takes the processor only when no other thread of the machine wants it, so that on a core that it
    // shares with the frames it does not run in the middle of one. A game's frame loop waits for the display each
    // frame, which leaves it the time.
    const sched_param idle{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle);
    std::unique_lock lock(mMutex_);
    while (true) {
        mChanged_.wait(lock, [this] { return mStopping_ || !mWaiting_.empty() || !mDropped_.empty(); });
        if (!mDropped_.empty()) {
            std::deque<std::function<void()>> dropped = std::exchange(mDropped_, {});
            lock.unlock();
            // Let go here, off the frame's thread, as a job that has run is.
            dropped.clear();
            lock.lock();
            continue;
        }
        // What is queued when the run ends is still written.
        if (mWaiting_.empty()) return;
        const std::function<void()> job = std::move(mWaiting_.front().run);
        mWaiting_.pop_front();
        mBusy_ = true;
        lock.unlock();
        job();
        lock.lock();
        mBusy_ = false;
        mChanged_.notify_all();
    }
}

}  // namespace engine
