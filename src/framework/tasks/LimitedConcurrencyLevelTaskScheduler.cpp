/*
 * Runs queued tasks on detached threads that drain one shared deque and end when it is empty. The
 * deque and the worker count change under the same mutex, so a worker that finds no task is
 * counted out before QueueTask can read the count, and a task pushed after that gets a new worker.
 */
#include "framework/tasks/LimitedConcurrencyLevelTaskScheduler.h"

#include <thread>

#include "framework/collections/FastStorage.h"

LimitedConcurrencyLevelTaskScheduler::LimitedConcurrencyLevelTaskScheduler(int maxDegreeOfParallelism)
    : _maxDegreeOfParallelism(maxDegreeOfParallelism) {
    if (maxDegreeOfParallelism < 1) throw std::out_of_range("maxDegreeOfParallelism");
}

void LimitedConcurrencyLevelTaskScheduler::QueueTask(std::shared_ptr<QueuedTask> task) {
    const std::lock_guard lock(mMutex_);
    _tasks.push_back(std::move(task));
    // With a limit of 2, the first two tasks start a worker each; a third waits in the deque until
    // one of them is free.
    if (_delegatesQueuedOrRunning >= _maxDegreeOfParallelism) return;
    std::thread([self = shared_from_this()] { self->Work(); }).detach();
    // The new worker cannot count itself out before this, as TakeNext needs the lock held here. If
    // the thread fails to start, the count stays right.
    ++_delegatesQueuedOrRunning;
}

void LimitedConcurrencyLevelTaskScheduler::Work() {
    _currentThreadIsProcessingItems = true;
    while (const auto task = TakeNext()) task->Execute();
    _currentThreadIsProcessingItems = false;
}

std::shared_ptr<QueuedTask> LimitedConcurrencyLevelTaskScheduler::TakeNext() {
    const std::lock_guard lock(mMutex_);
    if (_tasks.empty()) {
        --_delegatesQueuedOrRunning;
        return nullptr;
    }
    std::shared_ptr<QueuedTask> task = std::move(_tasks.front());
    _tasks.pop_front();
    return task;
}

bool LimitedConcurrencyLevelTaskScheduler::TryExecuteTaskInline(const std::shared_ptr<QueuedTask>& task,
                                                                bool wasQueued) {
    if (!_currentThreadIsProcessingItems) return false;
    if (wasQueued) {
        const std::lock_guard lock(mMutex_);
        // Erasing nothing means that another worker has already taken the task, and running it
        // here would run it twice.
        if (std::erase(_tasks, task) == 0) return false;
    }
    task->Execute();
    return true;
}

std::vector<std::shared_ptr<QueuedTask>> LimitedConcurrencyLevelTaskScheduler::GetScheduledTasks() const {
    const std::unique_lock lock(mMutex_, std::try_to_lock);
    if (!lock) throw NotSupportedError("the scheduler is busy");
    return {_tasks.begin(), _tasks.end()};
}
