/*
 * Holds the pop-up queue and the two rules that can stop it. Each step asks the hold rule, then
 * the wait rule, then whether a window is still open, and only after that counts down or opens an
 * entry.
 */
#include "framework/events/PopUpQueue.h"

#include <algorithm>

#include "framework/events/PopUpHold.h"

namespace {

PerRun<std::function<bool()>> sHeldWhile;
PerRun<std::function<bool()>> sWaitingWhile;

}  // namespace

void HoldPopUpsWhile(std::function<bool()> held) {
    sHeldWhile = std::move(held);
}

void WaitPopUpsWhile(std::function<bool()> waiting) {
    sWaitingWhile = std::move(waiting);
}

void PopUpQueue::AddPopUiAction(int priority, WindowFactory factory, float delaySeconds) {
    mPopList_.push_back({priority, std::move(factory), delaySeconds});
}

void PopUpQueue::StepPopUps() {
    if (const auto& held = *sHeldWhile; held && held()) return ClearPopUiAction();
    if (const auto& waiting = *sWaitingWhile; waiting && waiting()) return;
    if (mCurPopUpWindow_ || mPopList_.empty()) return;
    if (!mInterval_) {
        // Sorted only when a countdown starts, so the head stays the same while it runs. The sort
        // is stable: priorities 1, 5, 5 become 5, 5, 1, with the two fives in the order of adding.
        std::ranges::stable_sort(mPopList_, std::greater(), &Entry::priority);
        mInterval_ = mPopList_.front().delaySeconds;
    }
    // The step that uses up the delay still returns, and the window opens on the next one. A delay
    // of 0 opens it in this same step.
    if (*mInterval_ > 0.f) {
        *mInterval_ -= Time::RealDelta();
        return;
    }

    // Off the queue first: the factory may add to it, clear it or throw.
    mInterval_.reset();
    const WindowFactory factory = std::move(mPopList_.front().factory);
    mPopList_.erase(mPopList_.begin());
    if (factory) mCurPopUpWindow_ = factory();
}
