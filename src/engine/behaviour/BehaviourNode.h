#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour/Parameter.h"

namespace engine {

class BehaviourOwner;

enum class BehaviourStatus { eFailure, eSuccess, eRunning };

/// A node of a behaviour tree. Every owner runs its own copy of the tree, so a node may keep state.
/// The game derives its tasks from ActionTask and ConditionTask.
class BehaviourNode : public std::enable_shared_from_this<BehaviourNode> {
public:
    virtual ~BehaviourNode() = default;

    void Bind(BehaviourOwner& owner);
    /// Begins the node unless it is under way, and advances it by a frame. An exception is logged and fails it.
    BehaviourStatus Tick();
    /// Abandons the node, and all below it, if it is under way.
    void Interrupt();

    /// Throws FormatError when the node cannot work as it was written. By default it must have no children.
    virtual void Validate() const;
    /// One line that tells a designer what the node does; by default its class's name.
    virtual std::string Info() const;

    std::vector<std::shared_ptr<BehaviourNode>> children;

protected:
    /// Once, before the first run.
    virtual void OnInit() {}
    virtual void OnBegin() {}
    virtual BehaviourStatus OnTick() = 0;
    /// The run is over, by its own end or from outside.
    virtual void OnStop() {}

    BehaviourOwner& Owner() const { return *mOwner_; }
    /// Empty once the owner is destroyed.
    Handle<Node> OwnerNode() const;
    Blackboard& Variables() const;
    template <class T>
    T Read(const Parameter<T>& parameter) const {
        return parameter.In(Variables());
    }
    /// Does nothing for an empty name.
    void SendEvent(const std::string& name) const;
    bool IsUnderWay() const { return mUnderWay_; }

private:
    Handle<BehaviourOwner> mOwner_;
    bool mInitialised_ = false;
    bool mUnderWay_ = false;
};

}  // namespace engine
