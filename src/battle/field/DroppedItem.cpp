/*
 * Runs a dropped coin through a small state machine, one step per frame. Init launches it into
 * free movement, where Hop lets it rise, fall and drift. From there it is pulled to a target,
 * either because Hop finds the plane active or because Collect calls it in from outside, or it
 * drops off the bottom of the screen. A coin that reaches its target is handed over to BattleDrops
 * in the next update.
 */
#include "battle/field/DroppedItem.h"

#include "battle/enemies/movement/LandObjectColliderPositionAdjust.h"
#include "battle/field/PickupMotion.h"
#include "battle/objects/PooledEffect.h"
#include "engine/animation/tween/Tweens.h"
#include "engine/core/data/Register.h"
#include "framework/pools/PoolManager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/effects/ShowCanvas.h"
#include "game/state/battle/BattleDrops.h"

namespace {

constexpr Vec3 kFacingCamera{-20.f, 0.f, 0.f};
constexpr float kHopWidth = 0.5f;
constexpr float kGravity = 2.f;
constexpr float kFastestFall = 2.f;
/// Coins that are further from the middle than this drift back to it.
constexpr float kLaneHalfWidth = 1.f;
constexpr float kSpinDegreesPerSecond = 300.f;
constexpr float kReachSquared = 0.36f;
constexpr float kPullRate = 0.5f;
constexpr float kCalledInPullRate = 1.1f;
constexpr float kCounterBump = 1.3f;
constexpr float kCounterBumpSeconds = 0.5f;
/// A kill drops several coins, and each glints where it is taken.
constexpr int kEffectsAhead = 4;

void BumpCounter() {
    const Handle<Node> counter = show_canvas::CoinCounter();
    if (!counter) return;
    // Coins can arrive in quick succession, so the running bump is dropped and a new one starts
    // from the full size.
    Tweens::On(counter).Kill();
    counter->SetLocalScale(Vec3(kCounterBump));
    Tween(counter).Scale(counter, 1.f, kCounterBumpSeconds).SetEase(Ease::eOutBounce);
}

}  // namespace

void DroppedItem::OnCreate() {
    // FlyToTarget changes the scale, so Init needs the original one to restore when the coin is
    // used again.
    mSrcScale_ = GetNode().LocalScale();
    PoolManager::GetInstance()->KeepAheadSoon(mAbsorbedEffect_, kEffectsAhead);
}

void DroppedItem::Init(Vec3 position, int value, float offsetX, CoinType type) {
    mCoinType_ = type;
    mValue_ = value;
    mCurrentState_ = State::mFreeMove;
    mCollectSpeed_ = 0.f;
    mScreenMinY_ = Manager<CurrentBattle>().mMinScreenY_;
    const float width = offsetX + kHopWidth;
    // The sideways speed is centred on zero: an offset of 0.5 makes the width 1 and the speed -0.5
    // to 0.5.
    mSpeedX_ = Random::Range(0.f, width) - width / 2;
    mSpeedY_ = Random::Range(1.f, 2.f);

    // A ground enemy lies behind the field, so start where it is seen.
    if (position.z != 0.f) position.y += LandObjectColliderPositionAdjust::GetLandObjectOffectInYAxis(position);
    GetNode().SetPosition({position.x, position.y, 0.f});
    GetNode().SetEuler(kFacingCamera);
    GetNode().SetLocalScale(mSrcScale_);
}

bool DroppedItem::Collect() {
    // A coin already being pulled, taken or lost is refused, as is one at or below the bottom
    // edge, so a repeated call changes nothing and returns false.
    if (mCurrentState_ != State::mFreeMove || GetNode().Position().y <= mScreenMinY_) return false;
    mCurrentState_ = State::mGlobleCollecting;
    return true;
}

void DroppedItem::Update() {
    if (Time::Delta() == 0.f) return;
    switch (mCurrentState_) {
        case State::mFreeMove:
            return Hop();
        case State::mCollecting:
            return FlyToTarget(kPullRate);
        case State::mGlobleCollecting:
            return FlyToTarget(kCalledInPullRate);
        case State::mCollected:
            return Arrive();
        case State::mDestroy:
            return;
    }
}

void DroppedItem::Hop() {
    Node& node = GetNode();
    const float dt = Time::Delta();
    mSpeedX_ = Lerp(mSpeedX_, 0.f, dt);
    mSpeedY_ = std::max(mSpeedY_ - kGravity * dt, -kFastestFall);
    const Vec3 at = node.Position() + Vec3(mSpeedX_, mSpeedY_, 0.f) * dt;
    node.SetPosition(at);
    // Past the lane's edge the speed is set outright, not eased: at x = 1.2 it becomes -1, back
    // towards the middle.
    if (std::abs(at.x) > kLaneHalfWidth) mSpeedX_ = at.x < 0.f ? 1.f : -1.f;
    node.SetLocalRotation(node.LocalRotation() * AngleAxis(kSpinDegreesPerSecond * dt, kUp));

    if (at.y < mScreenMinY_) {
        // The state changes before the node is stored, so Collect refuses the coin from here on.
        mCurrentState_ = State::mDestroy;
        Running<BattleDrops>().KeepFallenGold(this);
        return PooledEffect::Store(node);
    }
    const Handle<Node> plane = plane::GetNode();
    // Once falling, the coin is drawn in from any distance; while it still rises, the plane must
    // be near, within 0.6 units. Launch speeds of 1 to 2 against a gravity of 2 turn it downwards
    // after half a second to a second. Without an active plane it keeps falling.
    if (plane && plane->IsActive() && (mSpeedY_ < 0.f || IsNearPlane(node, kReachSquared))) {
        mCurrentState_ = State::mCollecting;
    }
}

void DroppedItem::FlyToTarget(float rate) {
    // Normal gold flies to the counter on the canvas, other types to the plane. With no target the
    // coin waits where it is and tries again next frame.
    const bool toCounter = mCoinType_ == CoinType::eNormalGold;
    const Handle<Node> target = toCounter ? show_canvas::CoinCounter() : plane::GetNode();
    if (!target) return;
    Node& node = GetNode();
    if (PullIn(node, show_canvas::FieldPointBehind(*target), mCollectSpeed_, rate)) mCurrentState_ = State::mCollected;
    // The blend starts from the current scale each frame, so the coin closes in on its final size
    // step by step.
    if (toCounter) node.SetLocalScale(Lerp(node.LocalScale(), mDestScale_, mCollectSpeed_));
}

void DroppedItem::Arrive() {
    PooledEffect::Place(mAbsorbedEffect_, GetNode().Position());
    if (mCoinType_ == CoinType::eNormalGold) BumpCounter();
    Running<BattleDrops>().RemoveDropGoldFromSetAndAddDropGoldInBattleScene(this);
}

REGISTER_CLASS(DroppedItem, Component, mAbsorbedEffect_, mDestScale_);
