/*
 * Keeps one process-wide queue of actions behind a lock. AddCall appends to it, LateUpdate takes
 * actions off one by one and runs them, and DkvUtil's callbacks enter through Hand, which throws
 * when IsDestory is true. The end of an engine run empties the queue.
 */
#include "chat/sdk/MainThreadCall.h"

#include <deque>
#include <mutex>

namespace VelkChat {
namespace {

struct ActionList {
    std::mutex lock;
    std::deque<MainThreadCall::Action> actions;
    // True while a clearing hook is registered, so a run registers just one; the hook resets it,
    // and the next run's first AddCall registers anew.
    bool clearsAtEndOfRun = false;
};

ActionList& Actions() {
    static ActionList list;
    return list;
}

// The lock is released before the action runs, so an action may itself call AddCall; with the
// mutex still held that would deadlock.
bool TakeNext(MainThreadCall::Action& action) {
    ActionList& list = Actions();
    const std::lock_guard lock(list.lock);
    if (list.actions.empty()) return false;
    action = std::move(list.actions.front());
    list.actions.pop_front();
    return true;
}

}  // namespace

void MainThreadCall::AddCall(Action action) {
    ActionList& list = Actions();
    const std::lock_guard lock(list.lock);
    if (!list.clearsAtEndOfRun) {
        // What one run of the engine queued must not run in the next.
        list.clearsAtEndOfRun = true;
        detail::AtEndOfRun([] {
            ActionList& ended = Actions();
            const std::lock_guard endLock(ended.lock);
            ended.actions.clear();
            ended.clearsAtEndOfRun = false;
        });
    }
    list.actions.push_back(std::move(action));
}

void MainThreadCall::SafeCallback(Action action) {
    if (action) AddCall(std::move(action));
}

size_t MainThreadCall::Pending() {
    ActionList& list = Actions();
    const std::lock_guard lock(list.lock);
    return list.actions.size();
}

void MainThreadCall::LateUpdate() {
    // A failing call ends this frame's drain; the rest run in the next.
    Action action;
    while (TakeNext(action)) std::exchange(action, {})();
}

void DkvUtil::DoCallback(std::function<void()> action) {
    if (!action) return;
    try {
        Hand(std::move(action));
    } catch (const std::exception& failure) {
        DkvLogger::E(std::string("Callback threw exception:") + failure.what());
    }
}

void DkvUtil::DoCallback(const ChatError& error, std::function<void(const ChatError&)> handler) {
    if (!handler) return;
    try {
        // The error is captured by value, because the caller's reference may be gone when the
        // queue runs the handler.
        Hand([handler = std::move(handler), error] { handler(error); });
    } catch (const std::exception& failure) {
        DkvLogger::E(std::string("Callback threw exception:") + failure.what());
    }
}

void DkvUtil::Hand(MainThreadCall::Action action) {
    if (MainThreadCall::IsDestory()) throw std::runtime_error("the main-thread queue is gone");
    MainThreadCall::AddCall(std::move(action));
}

}  // namespace VelkChat
