/*
 * Runs a task's action once and lets routines await its end.
 */
#include "framework/tasks/QueuedTask.h"

void QueuedTask::Execute() {
    try {
        std::exchange(mAction_, nullptr)();
    } catch (...) {
        mFailure_ = std::current_exception();
    }
    // Set after the failure is stored, so whoever sees completion can read the failure.
    mCompleted_ = true;
    mCompleted_.notify_all();
}

engine::Routine TaskExtension::AsIEnumerator(std::shared_ptr<QueuedTask> task) {
    while (!task->IsCompleted()) co_await engine::NextFrame();
    if (task->Failure()) std::rethrow_exception(task->Failure());
}
