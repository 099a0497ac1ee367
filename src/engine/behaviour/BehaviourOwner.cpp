#include "engine/behaviour/BehaviourOwner.h"

#include <algorithm>

#include "engine/behaviour/BehaviourNode.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/System.h"

namespace engine {

/// Ticks the owners in the order in which they were first enabled.
class BehaviourTicker final : public System {
public:
    BehaviourTicker() : System(Phase::eBehaviours) {}

    void Add(BehaviourOwner& owner) {
        if (!std::exchange(owner.mListed_, true)) mOwners_.push_back(owner);
    }

    void Step() override {
        std::erase_if(mOwners_, [](const Handle<BehaviourOwner>& owner) { return !owner; });
        for (size_t i = 0, count = mOwners_.size(); i < count; ++i) {
            if (BehaviourOwner* owner = mOwners_[i].Get()) owner->Tick();
        }
    }

private:
    std::vector<Handle<BehaviourOwner>> mOwners_;
};

void BehaviourOwner::SetTree(std::shared_ptr<const BehaviourTree> tree) {
    StopBehaviour();
    mTree_ = std::move(tree);
    mRoot_ = nullptr;
    ResetVariables();
    if (mAutomatic_ && IsRunning()) StartBehaviour();
}

void BehaviourOwner::PauseBehaviour() {
    if (IsPlaying()) mState_ = State::ePaused;
}

void BehaviourOwner::StopBehaviour() {
    mState_ = State::eStopped;
    mSentEvents_.clear();
    if (mTicking_) {
        mStoppedInTick_ = true;
    } else if (const auto root = mRoot_) {
        root->Interrupt();
    }
}

void BehaviourOwner::RestartBehaviour() {
    StopBehaviour();
    ResetVariables();
    StartBehaviour();
}

void BehaviourOwner::SendEvent(const std::string& name) {
    if (name.empty()) return;
    if (mState_ != State::eStopped) mSentEvents_.push_back(name);
    onEvent(name);
}

bool BehaviourOwner::HasEvent(std::string_view name) const {
    return std::ranges::find(mCurrentEvents_, name) != mCurrentEvents_.end();
}

void BehaviourOwner::OnEnable() {
    Use<BehaviourTicker>().Add(*this);
    if (mAutomatic_) StartBehaviour();
}

void BehaviourOwner::OnDisable() {
    if (!mAutomatic_) return;
    if (GetNode().IsActive()) {
        PauseBehaviour();
    } else {
        StopBehaviour();
    }
}

void BehaviourOwner::Tick() {
    if (!mTree_ || !MayGoOn()) return;
    if (!mRoot_) {
        mRoot_ = mTree_->Instantiate();
        if (!mRoot_) return;
        mRoot_->Bind(*this);
    }
    mCurrentEvents_.swap(mSentEvents_);
    mSentEvents_.clear();

    const std::shared_ptr<BehaviourNode> root = mRoot_;
    mTicking_ = true;
    const BehaviourStatus status = root->Tick();
    mTicking_ = false;

    if (std::exchange(mStoppedInTick_, false)) {
        root->Interrupt();
    } else if (status != BehaviourStatus::eRunning && !mRepeat_) {
        StopBehaviour();
    }
}

void BehaviourOwner::ResetVariables() {
    if (!mTree_) return;
    for (const auto& [name, value] : mTree_->variables) mVariables_.Set(name, value);
}

}  // namespace engine

REGISTER_CLASS(engine::BehaviourOwner, engine::Component, mTree_, mRepeat_, mAutomatic_);
REGISTER_CLASS(engine::BehaviourTreeOwner, engine::BehaviourOwner);
REGISTER_CLASS(engine::StateMachineOwner, engine::BehaviourOwner);
