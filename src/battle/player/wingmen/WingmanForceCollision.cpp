/*
 * Runs a wingman through a cycle of search, attack, return and rest, with one state handled in
 * each frame. While it searches or rests it glides beside the plane through FollowPlane; while it
 * attacks or returns it steers through FlyTowards, which keeps a course from frame to frame.
 * Attack and rest share mTimer_, so the states before them set it to zero. The trigger's callbacks
 * slow it on contact, and the setters pass pause and attack values on to the weapons below its
 * node.
 */
#include "battle/player/wingmen/WingmanForceCollision.h"

#include "battle/bullets/Aim.h"
#include "battle/bullets/BattleLayer.h"
#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/bullets/hits/AttackTrigger.h"
#include "battle/player/Player.h"
#include "engine/animation/animator/Animator.h"
#include "engine/core/data/Register.h"

REGISTER_CLASS(WingmanForceCollision, WingmanBase, mFollowChangeAngleRate_, mMoveSpeed_, mFollowTime_, mWaitTime_,
               mSerchWaitTime_, mBackCheckValue_, mStaySlowRate_);

namespace {

constexpr float kGrindSeconds = 0.5f;
constexpr float kLevelWithin = 0.01f;
constexpr Vec3 kTowardsCamera = -kForward;

}  // namespace

void WingmanForceCollision::OnCreate() {
    // Not at the start: the plane hands over its values in the frame in which it makes the wingman.
    mBulletEmitterGroups_ = GetNode().GetComponentsInChildren<BulletEmitterGroup>();
}

void WingmanForceCollision::OnStart() {
    mAnimator_ = GetComponentInChildren<Animator>();
    // A leader given through Init is kept; only without one does it take the current plane. Until
    // there is a leader, Update does nothing.
    if (const Handle<Player> plane = mPlayerTrans_ ? nullptr : Player::Current()) mPlayerTrans_ = plane->mCurTransform_;

    mAttackTriggerCom_ = GetComponentInChildren<AttackTrigger>();
    if (!mAttackTriggerCom_) return;
    mAttackTriggerCom_->OnTriggerEnter2DCallBack.Add(this, [this](Collider2D&) { SetGrinding(true); });
    mAttackTriggerCom_->OnTriggerExit2DCallBack.Add(this, [this](Collider2D&) { SetGrinding(false); });
}

// The two slowdowns end differently. The animation stays slow until the exit callback, but the
// flight only for kGrindSeconds of steering, as mStayTimer_ runs down in FlyTowards.
void WingmanForceCollision::SetGrinding(bool grinding) {
    mStayTimer_ = grinding ? kGrindSeconds : 0.f;
    if (mAnimator_) mAnimator_->SetSpeed(grinding ? mStaySlowRate_ : 1.f);
}

void WingmanForceCollision::Update() {
    if (!mPlayerTrans_) return;
    const float dt = Time::Delta();
    switch (mState_) {
        case State::eSerchEnemy:
            return SearchForEnemy(dt);
        case State::eFollowEnemy:
            return Attack(dt);
        case State::eBack:
            return FlyBack(dt);
        case State::eWait:
            return Rest(dt);
    }
}

// A pause holds back new attacks but does not break off a running one. The search timer still runs
// down meanwhile, so a search may follow at once when the pause ends. It runs only in this state:
// set to 0.5 s by the search that found a target, it makes the wingman wait that long again after
// its rest.
void WingmanForceCollision::SearchForEnemy(float dt) {
    mTimer_ = 0.f;
    mSerchWaitTimer_ -= dt;
    if (mSerchWaitTimer_ <= 0.f && !mPause_) {
        mSerchWaitTimer_ = mSerchWaitTime_;
        mTarget_ = FindTarget();
        if (mTarget_) mState_ = State::eFollowEnemy;
    }
    FollowPlane(dt);
}

// A lost target is replaced without restarting mTimer_, so mFollowTime_ limits the whole attack
// and not the time spent on one enemy. With nobody left to ram, it turns back in the same frame.
void WingmanForceCollision::Attack(float dt) {
    if (!mTarget_ || !mTarget_->IsActive()) mTarget_ = FindTarget();
    if (mTarget_) FlyTowards(mTarget_->Position(), dt);
    mTimer_ += dt;
    if (!mTarget_ || mTimer_ >= mFollowTime_) mState_ = State::eBack;
}

void WingmanForceCollision::FlyBack(float dt) {
    const Vec3 place = mPlayerTrans_->Position() + mPositionOffset_;
    FlyTowards(place, dt);
    // Squares are compared to spare a root: a check value of 0.5 lets it count as back at a
    // squared distance of 0.25. There is no time limit on the way back.
    if (SquaredLength(place - GetNode().Position()) > mBackCheckValue_ * mBackCheckValue_) return;
    mState_ = State::eWait;
    mTimer_ = 0.f;
}

void WingmanForceCollision::Rest(float dt) {
    mTimer_ += dt;
    // The factor stretches or shortens the rest just as it does the weapons' intervals: 2 s at a
    // factor of 0.5 gives 1 s.
    if (mTimer_ >= mWaitTime_ * mEmitIntervalTimeEachWaveChangePercentValue_) mState_ = State::eSerchEnemy;
    FollowPlane(dt);
}

// Picks at random among the enemies around the wingman itself, not the nearest to it or to the
// plane.
Handle<Node> WingmanForceCollision::FindTarget() const {
    const auto found = Aim::Around(Vec2(GetNode().Position()), Aim::kSearchRadius, MaskOfLayer(BattleLayer::eEnemy));
    if (found.empty()) return {};
    return found[Random::Range(0, static_cast<int>(found.size()))]->GetNode();
}

// The way to the goal is not normalized before the blend, so a distant goal turns it faster.
// Flying along (0, 1) with a blend of 0.02, a goal 3 units to the right gives (0.06, 0.98), a turn
// of about 3.5 degrees; at 0.5 units it is about 0.6. The first course, blended from zero, points
// straight at the goal.
void WingmanForceCollision::FlyTowards(Vec3 goal, float dt) {
    Node& node = GetNode();
    mStayTimer_ = std::max(mStayTimer_ - dt, 0.f);

    // Blended with the whole way to the goal, so that it can turn round from a course straight away from it.
    mNormal_ = Normalized(Lerp(mNormal_, goal - node.Position(), dt * mFollowChangeAngleRate_));
    // Without a direction there is neither a step to take nor a rotation to build.
    if (mNormal_ == Vec3(0.f)) return;
    const Vec3 step = mNormal_ * mMoveSpeed_ * dt * (mStayTimer_ > 0.f ? mStaySlowRate_ : 1.f);
    Vec3 position = node.LocalPosition() + step;
    position.z = Lerp(position.z, goal.z, dt * mMoveSpeed_);
    node.SetLocalPosition(position);
    // The second argument points at a spot one unit on the camera's side of the goal, so its top
    // turns to the camera as it closes in.
    node.SetRotation(LookRotation(mNormal_, goal + kTowardsCamera - node.Position()));
}

// Each frame closes a share of the remaining gap, so it trails a moving plane and slows as it
// arrives. It leans to the side it still has to go: a top of (1, 0, -2) is about 27 degrees off
// the camera. Within kLevelWithin it levels out, which keeps it from rocking between left and
// right.
void WingmanForceCollision::FollowPlane(float dt) {
    Node& node = GetNode();
    const Vec3 place = mPlayerTrans_->Position() + mPositionOffset_;
    node.SetPosition(Lerp(node.Position(), place, mFollowRate_ * dt));

    const float toGo = place.x - node.Position().x;
    const Vec3 top =
        std::abs(toGo) < kLevelWithin ? kTowardsCamera : Normalized(Vec3(std::copysign(1.f, toGo), 0.f, -2.f));
    node.SetRotation(glm::slerp(node.Rotation(), LookRotation(kUp, top), Clamp01(mRotateRate_ * dt)));
}

// A wingman already on its way back is left alone. One that is searching starts its wait anew, so
// it does not attack straight after the reset.
void WingmanForceCollision::ResetWingman() {
    if (mState_ == State::eWait) {
        mState_ = State::eSerchEnemy;
    } else if (mState_ == State::eFollowEnemy) {
        mState_ = State::eBack;
    } else if (mState_ == State::eSerchEnemy) {
        mSerchWaitTimer_ = mSerchWaitTime_;
    }
}

void WingmanForceCollision::SetPause(bool pause) {
    WingmanBase::SetPause(pause);
    for (const auto& weapon : mBulletEmitterGroups_) weapon->SetPauseAllEmitters(pause);
}

void WingmanForceCollision::SetEmitIntervalTimeEachWaveChangePercentValue(float factor) {
    mEmitIntervalTimeEachWaveChangePercentValue_ = factor;
    for (const auto& weapon : mBulletEmitterGroups_) weapon->SetEmitIntervalTimeEachWaveChangePercentValue(factor);
}

// The base and each weapon found in OnCreate get the same value, here and in the two setters
// below. A group put under the node later would miss it.
void WingmanForceCollision::SetAttackValue(float v) {
    WingmanBase::SetAttackValue(v);
    for (const auto& weapon : mBulletEmitterGroups_) weapon->SetAttackValue(v);
}

void WingmanForceCollision::SetCritChanceValue(float v) {
    WingmanBase::SetCritChanceValue(v);
    for (const auto& weapon : mBulletEmitterGroups_) weapon->SetCritChanceValue(v);
}

void WingmanForceCollision::SetCritAttackChangeValue(float v) {
    WingmanBase::SetCritAttackChangeValue(v);
    for (const auto& weapon : mBulletEmitterGroups_) weapon->SetCritAttackChangeValue(v);
}
