#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/tasks/LimitedConcurrencyLevelTaskScheduler.h"

/// Runs actions off the main thread, in order, a limited number at once. Actions must leave the scene alone; a
/// routine waits for one with TaskExtension::AsIEnumerator. Copies of a queue are the same queue, and what is queued
/// still runs when the last copy is gone. Safe on any thread.
class TaskQueue {
public:
    using Action = std::function<void()>;

    static constexpr int DefaultConcurrentCount = 32;
    static constexpr std::string_view DefaultSerialQueueTag = "Default_Serial_Queue";
    static constexpr std::string_view DefaultConcurrentQueueTag = "Default_Concurrent_Queue";

    /// A negative count means 1; 0 throws std::out_of_range.
    explicit TaskQueue(int concurrentCount);
    static TaskQueue CreateSerialQueue() { return TaskQueue(1); }
    static TaskQueue CreateConcurrentQueue() { return TaskQueue(DefaultConcurrentCount); }

    /// The process's one queue of that tag; the first request sets its count. An empty tag throws
    /// std::invalid_argument.
    static TaskQueue CreateGlobalQueue(std::string_view tag, int concurrentCount);
    static TaskQueue CreateGlobalSerialQueue(std::string_view tag) { return CreateGlobalQueue(tag, 1); }
    static TaskQueue CreateGlobalConcurrentQueue(std::string_view tag) {
        return CreateGlobalQueue(tag, DefaultConcurrentCount);
    }
    static TaskQueue DefaultSerailQueue() { return CreateGlobalSerialQueue(DefaultSerialQueueTag); }
    static TaskQueue DefaultConcurrentQueue() { return CreateGlobalConcurrentQueue(DefaultConcurrentQueueTag); }

    std::shared_ptr<QueuedTask> RunAsync(Action action) const;
    /// Queues the action after a wall-clock delay. The task returned completes then, not when the action has run.
    std::shared_ptr<StarterTask> RunAsync(Action action, float delaySeconds) const;
    /// Returns once the action has run. Called from a queue's action, it runs on the spot and cannot deadlock.
    std::shared_ptr<QueuedTask> RunSync(Action action) const;

    const LimitedConcurrencyLevelTaskScheduler& Scheduler() const { return *_scheduler; }
    bool operator==(const TaskQueue&) const = default;

private:
    std::shared_ptr<LimitedConcurrencyLevelTaskScheduler> _scheduler;
};
