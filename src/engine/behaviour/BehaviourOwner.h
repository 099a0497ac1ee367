#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour/BehaviourTree.h"
#include "engine/core/scene/Event.h"

namespace engine {

/// Runs a behaviour tree on its node, one tick a frame after the updates, and only while it is enabled and active.
/// Its own tasks may call anything here.
class BehaviourOwner : public Component {
public:
    const std::shared_ptr<const BehaviourTree>& Tree() const { return mTree_; }
    /// Drops the tree that was running.
    void SetTree(std::shared_ptr<const BehaviourTree> tree);
    /// Whether a tree that has ended begins again in the next frame, as it does by default.
    void SetRepeat(bool repeat) { mRepeat_ = repeat; }
    /// By default the tree starts when the owner is enabled, pauses when the owner is disabled and stops when the node
    /// is deactivated. Without this, only the calls below change its state.
    void SetAutomatic(bool automatic) { mAutomatic_ = automatic; }

    /// Resumes a paused tree, and begins a stopped or ended one.
    void StartBehaviour() { mState_ = State::ePlaying; }
    void PauseBehaviour();
    void StopBehaviour();
    /// From the top. The variables that the tree declares get their first values again.
    void RestartBehaviour();
    bool IsPlaying() const { return mState_ == State::ePlaying; }
    bool IsPaused() const { return mState_ == State::ePaused; }

    Blackboard& Variables() { return mVariables_; }
    /// The tree sees the event throughout its next tick. An empty name is no event.
    void SendEvent(const std::string& name);
    bool HasEvent(std::string_view name) const;

    /// Every event, as it is sent.
    Event<const std::string&> onEvent;

protected:
    BehaviourOwner() = default;

private:
    friend Reflect<BehaviourOwner>;
    friend class BehaviourNode;
    friend class BehaviourTicker;

    enum class State { eStopped, ePlaying, ePaused };

    void OnCreate() override { ResetVariables(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { StopBehaviour(); }

    void Tick();
    bool MayGoOn() const { return IsPlaying() && IsRunning() && !mStoppedInTick_; }
    void ResetVariables();

    std::shared_ptr<const BehaviourTree> mTree_;
    bool mRepeat_ = true;
    bool mAutomatic_ = true;

    std::shared_ptr<BehaviourNode> mRoot_;
    Blackboard mVariables_;
    std::vector<std::string> mSentEvents_;
    std::vector<std::string> mCurrentEvents_;
    State mState_ = State::eStopped;
    bool mListed_ = false;
    bool mTicking_ = false;
    bool mStoppedInTick_ = false;
};

class BehaviourTreeOwner final : public BehaviourOwner {};

/// For a tree whose root is a StateMachine. A node may carry both kinds of owner, and steer each by itself.
class StateMachineOwner final : public BehaviourOwner {};

}  // namespace engine
