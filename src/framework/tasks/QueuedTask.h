#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>

#include "engine/core/runtime/Routine.h"

/// An action that runs once, on some thread, and how it ended.
class QueuedTask {
public:
    explicit QueuedTask(std::function<void()> action) : mAction_(std::move(action)) {}
    virtual ~QueuedTask() = default;

    /// Runs the action here. What it throws is kept as the task's failure.
    void Execute();
    bool IsCompleted() const { return mCompleted_; }
    /// Blocks until the task has completed.
    void Wait() const { mCompleted_.wait(false); }
    /// Null unless the task has completed and failed.
    std::exception_ptr Failure() const { return IsCompleted() ? mFailure_ : nullptr; }

private:
    std::function<void()> mAction_;
    std::exception_ptr mFailure_;
    std::atomic<bool> mCompleted_ = false;
};

/// A task whose work is to start another one.
class StarterTask final : public QueuedTask {
public:
    explicit StarterTask(std::function<std::shared_ptr<QueuedTask>()> start)
        : QueuedTask([this, start = std::move(start)] { mStarted_ = start(); }) {}

    /// Blocks until the other task is started; null if that failed.
    std::shared_ptr<QueuedTask> Result() const {
        Wait();
        return mStarted_;
    }

private:
    std::shared_ptr<QueuedTask> mStarted_;
};

class TaskExtension {
public:
    /// Waits for the task frame by frame, and throws its failure.
    static engine::Routine AsIEnumerator(std::shared_ptr<QueuedTask> task);
};
