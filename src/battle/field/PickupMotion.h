#pragma once

#include "engine/physics/Collider2D.h"
#include "framework/Prelude.h"

/// Moves the node a share of the way to the target. The share grows by `rate` a second. True once it is there.
bool PullIn(Node& node, Vec3 target, float& share, float rate);

/// False without a plane.
bool IsNearPlane(const Node& node, float squaredReach);

/// The sides of the field at a height. The camera is tilted, so the field is wider at the top.
float FieldLeftAt(float y);
float FieldRightAt(float y);

/// A pick-up that is thrown out in some direction, slows to a drift, and bounces off the screen's edges.
class DriftingPickup : public Component, public TriggerListener {
public:
    enum class State { mFreeMove, mCollecting, mCollected };

    void ChangeState(State state) { mCurrentState_ = state; }
    virtual void Collect() { ChangeState(State::mCollecting); }

    State mCurrentState_ = State::mFreeMove;
    /// The speed of its drift.
    float mSpeed_ = 0.3f;
    float mCurSpeed_ = 0.f;
    Vec3 mNormal_{0.f};

protected:
    void Launch(float pullShare, float lingerSeconds);
    void SlowDown();
    void Drift();
    /// True on arrival. It waits where it is while there is no plane.
    bool PullToPlane();
    /// Stays on the plane until its time is up, and then goes back to its pool.
    void Linger();

    float mCollectSpeed_ = 0.f;
    float mStoreTimer_ = 0.f;
    /// Changes its sign at each bounce.
    float mRotateDir_ = 1.f;
    /// The top and bottom edges let it pass.
    bool mDropToBottom_ = false;

private:
    void OnTriggerEnter(Collider2D& other) override;
};
