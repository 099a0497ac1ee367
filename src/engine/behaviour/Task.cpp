/*
 * Keeps an action's result in mStatus_, which OnBegin resets, EndAction sets and OnTick reports.
 * The counter mRun_ tells one run from the next, so that late callbacks can be recognised.
 */
#include "engine/behaviour/Task.h"

#include "engine/core/data/Register.h"

namespace engine {

void ActionTask::EndAction(bool success) {
    mStatus_ = success ? BehaviourStatus::eSuccess : BehaviourStatus::eFailure;
}

std::function<void()> ActionTask::EndActionLater(std::string finishEvent) {
    return [weak = weak_from_this(), run = mRun_, finishEvent = std::move(finishEvent)] {
        const auto task = std::static_pointer_cast<ActionTask>(weak.lock());
        // A callback made in run 3 that fires in run 4 finds another number here and leaves the
        // new run alone.
        if (!task || !task->IsUnderWay() || task->mRun_ != run) return;
        task->SendEvent(finishEvent);
        task->EndAction();
    };
}

void ActionTask::OnBegin() {
    mStatus_ = BehaviourStatus::eRunning;
    mExecuted_ = false;
    ++mRun_;
}

BehaviourStatus ActionTask::OnTick() {
    if (!std::exchange(mExecuted_, true)) {
        OnExecute();
    } else if (mStatus_ == BehaviourStatus::eRunning) {
        // Skipped when a callback has ended the action between ticks.
        OnUpdate();
    }
    return mStatus_;
}

}  // namespace engine

REGISTER_CLASS(engine::ActionTask, engine::BehaviourNode);
REGISTER_CLASS(engine::ConditionTask, engine::BehaviourNode);
