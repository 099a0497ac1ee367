#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "engine/behaviour/BehaviourNode.h"

namespace engine {

/// A leaf that does something. It runs until EndAction is called, in OnExecute or at any later time.
class ActionTask : public BehaviourNode {
protected:
    virtual void OnExecute() = 0;
    /// In each later tick while the action runs.
    virtual void OnUpdate() {}

    void EndAction(bool success = true);
    /// A callback, for a tween or timer, that sends the event and ends this run of the action. It may outlive the
    /// run and the task, and then does nothing.
    std::function<void()> EndActionLater(std::string finishEvent = {});

private:
    void OnBegin() final;
    BehaviourStatus OnTick() final;

    BehaviourStatus mStatus_ = BehaviourStatus::eRunning;
    bool mExecuted_ = false;
    int mRun_ = 0;
};

/// A leaf that succeeds or fails at once.
class ConditionTask : public BehaviourNode {
protected:
    virtual bool OnCheck() = 0;

private:
    BehaviourStatus OnTick() final { return OnCheck() ? BehaviourStatus::eSuccess : BehaviourStatus::eFailure; }
};

/// A task that works on a component of the owner's node, or on that Node. It is registered under the plain task:
///
///     class Reload final : public ActionFor<Gun> { ... };
///     REGISTER_CLASS(Reload, ActionTask, mRounds_);
template <class Task, class AgentType>
class TaskFor : public Task {
protected:
    /// Empty when the node has no such component.
    Handle<AgentType> Agent() const {
        if constexpr (std::is_same_v<AgentType, Node>) {
            return this->OwnerNode();
        } else {
            if (mAgent_) return mAgent_;
            if (const Handle<Node> node = this->OwnerNode()) mAgent_ = node->template GetComponent<AgentType>();
            return mAgent_;
        }
    }

private:
    mutable Handle<AgentType> mAgent_;
};

template <class AgentType>
using ActionFor = TaskFor<ActionTask, AgentType>;
template <class AgentType>
using ConditionFor = TaskFor<ConditionTask, AgentType>;

}  // namespace engine
