/*
 * Recycles timed waits through one free list per duration.
 */
#include "framework/tasks/Yields.h"

bool Yields::CustomWaitForSeconds::MoveNext() {
    if (Time::Now() < _endTime) return true;
    Reset();
    if (_poolList) _poolList->Add(shared_from_this());
    return false;
}

Yields::TimedWait Yields::WaitForSeconds(float seconds) {
    FreeList& list = (*_waitForSeconds)[seconds];
    if (list.Count() == 0) return std::make_shared<CustomWaitForSeconds>(seconds, &list);
    const TimedWait wait = list.Item(list.Count() - 1);
    list.RemoveLast();
    // The end time set when the wait was returned to the list is out of date by now.
    wait->Reset();
    return wait;
}

Yields::TimedWait Yields::GetWaitForSecondsInstance(float seconds) {
    return std::make_shared<CustomWaitForSeconds>(seconds, nullptr);
}

TimedWaitAwaiter operator co_await(Yields::TimedWait wait) {
    // Braces evaluate left to right, so the raw pointer is read before `wait` is moved into the
    // awaiter, which keeps it valid.
    return {Until([timed = wait.get()] { return !timed->MoveNext(); }), std::move(wait)};
}
