/*
 * Wraps actions in tasks and hands them to a scheduler that all copies of a queue share.
 */
#include "framework/tasks/TaskQueue.h"

#include <chrono>
#include <map>
#include <thread>

#include "engine/core/base/Math.h"

TaskQueue::TaskQueue(int concurrentCount)
    : _scheduler(std::make_shared<LimitedConcurrencyLevelTaskScheduler>(concurrentCount < 0 ? 1 : concurrentCount)) {}

TaskQueue TaskQueue::CreateGlobalQueue(std::string_view tag, int concurrentCount) {
    // Not a PerRun: workers ask too, and may outlast the engine.
    static std::mutex _lock;
    static std::map<std::string, TaskQueue> _globalQueues;

    if (tag.empty()) throw std::invalid_argument("tag");
    // Held through the lookup and the copy of the queue, as several threads may ask at once. For a
    // known tag the count is not looked at, so a 0 throws just for a new one.
    const std::lock_guard lock(_lock);
    return _globalQueues.try_emplace(std::string(tag), concurrentCount).first->second;
}

std::shared_ptr<QueuedTask> TaskQueue::RunAsync(Action action) const {
    auto task = std::make_shared<QueuedTask>(std::move(action));
    _scheduler->QueueTask(task);
    return task;
}

std::shared_ptr<StarterTask> TaskQueue::RunAsync(Action action, float delaySeconds) const {
    const std::chrono::milliseconds delay(engine::ToInt(std::max(delaySeconds, 0.f) * 1000.f));
    // The copied queue keeps the scheduler alive during the sleep, which takes place on a separate
    // thread and so uses up none of the queue's workers.
    auto starter = std::make_shared<StarterTask>([queue = *this, action = std::move(action), delay] {
        std::this_thread::sleep_for(delay);
        return queue.RunAsync(action);
    });
    std::thread([starter] { starter->Execute(); }).detach();
    return starter;
}

std::shared_ptr<QueuedTask> TaskQueue::RunSync(Action action) const {
    auto task = std::make_shared<QueuedTask>(std::move(action));
    // If the one worker of a serial queue queued the task instead, it would block in Wait on work
    // that only it could do.
    if (!_scheduler->TryExecuteTaskInline(task, false)) _scheduler->QueueTask(task);
    task->Wait();
    return task;
}
