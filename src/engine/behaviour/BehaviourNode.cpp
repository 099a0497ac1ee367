#include "engine/behaviour/BehaviourNode.h"

#include "engine/behaviour/BehaviourOwner.h"
#include "engine/core/data/Register.h"

namespace engine {

void BehaviourNode::Bind(BehaviourOwner& owner) {
    mOwner_ = owner;
    for (const auto& child : children) child->Bind(owner);
}

BehaviourStatus BehaviourNode::Tick() {
    // An earlier task of this tick may have paused, stopped or destroyed the owner: everything then stays as it is.
    if (!mOwner_ || !mOwner_->MayGoOn()) return BehaviourStatus::eRunning;

    BehaviourStatus status = BehaviourStatus::eFailure;
    Guarded("a behaviour task", [&] {
        if (!std::exchange(mInitialised_, true)) OnInit();
        if (!std::exchange(mUnderWay_, true)) OnBegin();
        status = OnTick();
    });
    if (status != BehaviourStatus::eRunning) Interrupt();
    return status;
}

void BehaviourNode::Interrupt() {
    if (!std::exchange(mUnderWay_, false)) return;
    for (const auto& child : children) child->Interrupt();
    if (mOwner_) Guarded("a behaviour task", [&] { OnStop(); });
}

void BehaviourNode::Validate() const {
    if (!children.empty()) throw FormatError("a task has no children");
}

std::string BehaviourNode::Info() const {
    return TypeInfo::Of(typeid(*this)).name;
}

Handle<Node> BehaviourNode::OwnerNode() const {
    return mOwner_ ? &mOwner_->GetNode() : nullptr;
}

Blackboard& BehaviourNode::Variables() const {
    return mOwner_->Variables();
}

void BehaviourNode::SendEvent(const std::string& name) const {
    if (mOwner_) mOwner_->SendEvent(name);
}

}  // namespace engine

REGISTER_RECORD(engine::BehaviourNode, children);
