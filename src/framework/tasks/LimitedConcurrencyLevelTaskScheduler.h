#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/tasks/QueuedTask.h"

/// Starts tasks in the order of their arrival, no more than a limit of them at once. Its threads exist only while
/// there is work, and keep the scheduler alive; so it must be held by a shared pointer.
class LimitedConcurrencyLevelTaskScheduler final
    : public std::enable_shared_from_this<LimitedConcurrencyLevelTaskScheduler> {
public:
    /// Throws std::out_of_range for a limit below 1.
    explicit LimitedConcurrencyLevelTaskScheduler(int maxDegreeOfParallelism);

    void QueueTask(std::shared_ptr<QueuedTask> task);
    /// Runs the task here if this thread is a worker of any such scheduler, and no other worker has taken the task.
    bool TryExecuteTaskInline(const std::shared_ptr<QueuedTask>& task, bool wasQueued);
    /// The tasks that wait. For debugging: it throws NotSupportedError rather than wait for the lock.
    std::vector<std::shared_ptr<QueuedTask>> GetScheduledTasks() const;
    int MaximumConcurrencyLevel() const { return _maxDegreeOfParallelism; }

private:
    void Work();
    /// Null when there is none, and then the worker is counted out.
    std::shared_ptr<QueuedTask> TakeNext();

    static inline thread_local bool _currentThreadIsProcessingItems = false;

    const int _maxDegreeOfParallelism;
    mutable std::mutex mMutex_;
    std::deque<std::shared_ptr<QueuedTask>> _tasks;
    int _delegatesQueuedOrRunning = 0;
};
