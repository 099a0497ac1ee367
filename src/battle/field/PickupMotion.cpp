/*
 * Holds the motion that pick-ups share: a throw that brakes to a drift, a pull to the plane and a
 * short stay on it. Launch must come first, as it sets the state, direction and timer; a
 * subclass's Update then picks the step by mCurrentState_. mCollectSpeed_ is the share of the
 * remaining way that PullIn covers in one call.
 */
#include "battle/field/PickupMotion.h"

#include "battle/bullets/BattleLayer.h"
#include "battle/objects/PooledEffect.h"
#include "engine/core/data/Register.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"

namespace {

constexpr float kArrivedSquared = 0.001f;
constexpr float kLaunchSpeed = 2.8f;
constexpr float kBraking = 5.f;
constexpr float kPlanePullRate = 0.7f;

float EdgeAt(float y, float atBottom, float atTop) {
    const CurrentBattle& field = Manager<CurrentBattle>();
    // Unclamped, so the slanted edge carries on above and below the field.
    return LerpUnclamped(atBottom, atTop, (y - field.mMinScreenY_) / (field.mMaxScreenY_ - field.mMinScreenY_));
}

}  // namespace

bool PullIn(Node& node, Vec3 target, float& share, float rate) {
    // The caller keeps the share between calls. From 0.5, at a rate of 0.7 and 0.02 s, it grows to
    // 0.514, which leaves 0.486 of the gap. Arrival means within about 0.032 units.
    share += rate * Time::Delta();
    node.SetPosition(Lerp(node.Position(), target, share));
    return SquaredLength(node.Position() - target) <= kArrivedSquared;
}

bool IsNearPlane(const Node& node, float squaredReach) {
    const Handle<Node> plane = plane::GetNode();
    return plane && SquaredLength(node.Position() - plane->Position()) <= squaredReach;
}

float FieldLeftAt(float y) {
    return EdgeAt(y, Manager<CurrentBattle>().mMinLeftScreenX_, Manager<CurrentBattle>().mMaxLeftScreenX_);
}

float FieldRightAt(float y) {
    return EdgeAt(y, Manager<CurrentBattle>().mMinRightScreenX_, Manager<CurrentBattle>().mMaxRightScreenX_);
}

void DriftingPickup::Launch(float pullShare, float lingerSeconds) {
    mCurrentState_ = State::mFreeMove;
    mCollectSpeed_ = pullShare;
    mStoreTimer_ = lingerSeconds;
    mCurSpeed_ = kLaunchSpeed;
    const float radians = Random::Range(0, 359) * kDegToRad;
    // Of length 1, so mCurSpeed_ alone sets the pace.
    mNormal_ = {std::cos(radians), std::sin(radians), 0.f};
}

void DriftingPickup::SlowDown() {
    // From 2.8 to the default 0.3 takes (2.8 - 0.3) / 5 = 0.5 s. The last step can end slightly
    // below mSpeed_.
    if (mCurSpeed_ > mSpeed_) mCurSpeed_ -= kBraking * Time::Delta();
}

void DriftingPickup::Drift() {
    GetNode().SetPosition(GetNode().Position() + mNormal_ * (mCurSpeed_ * Time::Delta()));
}

bool DriftingPickup::PullToPlane() {
    const Handle<Node> plane = plane::GetNode();
    return plane && PullIn(GetNode(), plane->Position(), mCollectSpeed_, kPlanePullRate);
}

void DriftingPickup::Linger() {
    if (const Handle<Node> plane = plane::GetNode()) GetNode().SetPosition(plane->Position());
    mStoreTimer_ -= Time::Delta();
    if (mStoreTimer_ <= 0.f) PooledEffect::Store(GetNode());
}

void DriftingPickup::OnTriggerEnter(Collider2D& other) {
    switch (other.GetNode().Layer()) {
        case BattleLayer::eScreenColliderL:
        case BattleLayer::eScreenColliderR:
            mNormal_.x = -mNormal_.x;
            break;
        case BattleLayer::eScreenColliderT:
        case BattleLayer::eScreenColliderB:
            if (!mDropToBottom_) mNormal_.y = -mNormal_.y;
            break;
        default:
            return;
    }
    mRotateDir_ = -mRotateDir_;
}

REGISTER_CLASS(DriftingPickup, Component, mSpeed_);
