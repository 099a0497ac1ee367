/*
 * Collects work from other threads under a lock and runs it in batches from Engine::Step, until
 * Close turns later posts away.
 */
#include "engine/core/runtime/MainThread.h"

#include "engine/core/base/Log.h"
#include "engine/core/runtime/Engine.h"

namespace engine {

std::shared_ptr<MainThread> MainThread::Current() {
    return Engine::Current().mMainThread_;
}

void MainThread::Post(std::function<void()> work) {
    const std::lock_guard lock(mMutex_);
    if (!mClosed_) mPosted_.push_back(std::move(work));
}

void MainThread::RunPosted() {
    std::vector<std::function<void()>> due;
    {
        const std::lock_guard lock(mMutex_);
        // Swapped out so that work runs unlocked and may post more, which waits for the next
        // frame.
        due.swap(mPosted_);
    }
    for (const auto& work : due) Guarded("posted work", work);
}

void MainThread::Close() {
    std::vector<std::function<void()>> dropped;
    const std::lock_guard lock(mMutex_);
    mClosed_ = true;
    dropped.swap(mPosted_);
}

}  // namespace engine
