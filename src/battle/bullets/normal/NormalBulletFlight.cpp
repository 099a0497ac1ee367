// A bullet's frame. Thousands run it, so nothing in a plain flight may allocate or search.

#include "battle/bullets/Aim.h"
#include "battle/bullets/emitters/BulletEmitter.h"
#include "battle/bullets/normal/NormalBullet.h"
#include "battle/bullets/normal/NormalBulletAsset.h"
#include "engine/render/renderers/SpriteRenderer.h"

// The order matters. Sprites and the first tick run even while the logic is paused. Homing and
// speed come before Move(), so both take effect in the same frame, and emitters are dropped where
// the bullet stands before it moves.
void NormalBullet::Update() {
    const float dt = Time::Delta();
    if (mUseSequenceSpriteMode_) AdvanceSprites(dt);
    Tick();
    if (isPauseLogic_) return;
    if (mIgnoreOutScreenTimer_ > 0.f) mIgnoreOutScreenTimer_ -= dt;
    if (mDelayDestory_) return Linger(dt);

    if (mEnableFollowMode_ && mTimer_ > mFollowDelayTime_ && mFollowTimer_ < mFollowTime_) Home(dt);
    if (mIsSpeedNeedChange_) StepSpeed(dt);
    mTimer_ += dt;
    if (mCreateBulletEmitterWhenAlive_) DropEmitters(dt);

    const float distance = dt * mCurrentSpeed_;
    // False means that the bullet died on reaching its creator. It may already be in the pool, so
    // nothing below may touch it.
    if (!Move(dt, distance)) return;
    if (mIsUseMoveToFixedZPos_) GlideInDepth(dt);
    // A live time of 0 or less sets no limit.
    if (mLiveTime_ > 0.f && mTimer_ > mLiveTime_) SetDead(true, BulletDeadTriggerType::eLiveTimeEnd);
    // With no time passed the bullet has not come closer, which ArriveAtLockPoint() would take for
    // having flown past.
    if (mUseLockPointByObject_ && dt > 0.f) ArriveAtLockPoint(distance);
}

void NormalBullet::Tick() {
    if (mTickCounter == 0) {
        // Moved into a local first, so that a handler which assigns FirstTickDelegate does not
        // replace the event that is still running.
        const Event<> once = std::move(FirstTickDelegate);
        once();
    }
    ++mTickCounter;
}

// Moves on by one sprite a frame at most. If there are fewer times than sprites, the last time
// serves the rest: with times of 0.1 and 0.2, the third sprite also stays for 0.2.
void NormalBullet::AdvanceSprites(float dt) {
    if (mSequenceSprites_.empty() || mSequenceTimes_.empty()) return;
    const float shownFor = mSequenceTimes_[std::min<size_t>(mSequenceSpriteIndex_, mSequenceTimes_.size() - 1)];
    mSequenceRunningTimer_ += dt;
    if (mSequenceRunningTimer_ < shownFor) return;

    // The excess is carried over to keep the pace: 0.12 seconds against 0.1 leaves 0.02 for the
    // next sprite. Unless the sequence circles, it holds its last sprite.
    mSequenceRunningTimer_ -= shownFor;
    if (mSequenceSpriteIndex_ + 1 < std::ssize(mSequenceSprites_)) {
        ++mSequenceSpriteIndex_;
    } else if (mSequencePlayType_ == SequencePlayType::eCircle) {
        mSequenceSpriteIndex_ = 0;
    }
    if (mSpriteRendererCom_) mSpriteRendererCom_->sprite = mSequenceSprites_[mSequenceSpriteIndex_];
}

// The frames between death and the pool. Children are compared before the timer grows, so one with
// 0 seconds vanishes on the first of them. The collider is switched off so that the remains touch
// nothing.
void NormalBullet::Linger(float dt) {
    if (mColliderCom_) mColliderCom_->SetEnabled(false);
    for (const auto& [child, seconds] : mChildNodeHideTimeDic_) {
        if (child && seconds <= mDelayDestoryTimer_) child->SetActive(false);
    }
    mDelayDestoryTimer_ += dt;
    if (mDelayDestoryTimer_ >= mMainNodeDelayDestoryTime_) ReturnToPool();
}

// The follow time runs even while there is no target, so a fruitless search uses it up too.
void NormalBullet::Home(float dt) {
    mFollowTimer_ += dt;
    if (!FindHomingTarget()) return;
    const Vec3 towards = Normalized(mFollowTransform_->Position() - GetNode().Position());
    // Turns by a fraction of the way: flying (0, 1) towards (1, 0) with dt 0.02 and rate 5 gives
    // (0.1, 0.9), which is then normalized. Depth is dropped so that the bullet does not steer in
    // z.
    const Vec3 direction = Lerp(mNormal_, Vec3(Vec2(towards), 0.f), dt * mFollowChangeAngleRate_);
    Face(direction);
    mNormal_ = Normalized(direction);
}

// Searches only once the target is lost, which keeps the other frames cheap. Without a follow
// layer there is no search, and a target whose collider has stopped is still chased. If nothing is
// found, the next homing frame searches again.
bool NormalBullet::FindHomingTarget() {
    const bool isLost = !mFollowTransform_ || (mFollowCollider2D_ && !mFollowCollider2D_->IsRunning());
    if (!isLost || mFollowLayer_ <= 0) return static_cast<bool>(mFollowTransform_);

    const Handle<Collider2D> nearest = Aim::Nearest(GetNode().Position(), Aim::kSearchRadius, mFollowLayer_);
    if (!nearest) return false;
    mFollowCollider2D_ = nearest;
    mFollowTransform_ = nearest->GetNode();
    return true;
}

void NormalBullet::Face(Vec3 direction) {
    GetNode().SetRotation(Aim::Rotation(Aim::AngleOf(direction)));
}

// Speed changes in steps, one after each wait of mAccTime_, and never passes mEndSpeed_ on the
// way: from 4, a step of 1.5 towards 5 stops at 5. A step of 0 changes nothing.
void NormalBullet::StepSpeed(float dt) {
    if (mAccTimer_ < mAccTime_) {
        mAccTimer_ += dt;
        return;
    }
    mAccTimer_ = 0.f;
    if (mAccSpeed_ > 0.f) mCurrentSpeed_ = std::min(mCurrentSpeed_ + mAccSpeed_, mEndSpeed_);
    if (mAccSpeed_ < 0.f) mCurrentSpeed_ = std::max(mCurrentSpeed_ + mAccSpeed_, mEndSpeed_);
}

void NormalBullet::DropEmitters(float dt) {
    mCreateBulletEmitterWhenAliveTimer_ += dt;
    if (!mAsset_ || mCreateBulletEmitterWhenAliveTimer_ < mCreateBulletEmitterWhenAliveCheckTimer_) return;

    // A limit below 1 means no limit. It counts rounds and not emitters: counting from 0, a limit
    // of 3 with two assets allows six emitters.
    const int limit = mAsset_->mCreateBulletEmitterWhenAliveCount_;
    if (limit < 1 || mCreateBulletEmitterWhenAliveCountChecker_ < limit) {
        for (const auto& asset : mAsset_->mCreateBulletEmitterWhenAliveData_) {
            if (!asset) continue;
            BulletEmitter& emitter = CreateEmitter("BulletAliveCreateEmitter", asset);
            emitter.GetNode().SetRotation(GetNode().Rotation());
            // An emitter dropped after a rebound must carry on for the new side, so it gets the
            // flag and the layer the bullet has now.
            emitter.mHadRebound_ = mHadRebound_;
            if (mHadRebound_) emitter.mReboundLayer_ = GetNode().Layer();
        }
    }
    ++mCreateBulletEmitterWhenAliveCountChecker_;
    // The delay just waited is subtracted before DrawNextDropDelay() runs, and any excess counts
    // towards the next round.
    mCreateBulletEmitterWhenAliveTimer_ -= mCreateBulletEmitterWhenAliveCheckTimer_;
    DrawNextDropDelay();
}

// Returns false only if the bullet died in FlyBack(). A forced direction replaces mNormal_ for the
// step without changing it. On the way back the step worked out here, circling included, is not
// used; without a creator the bullet just flies on.
bool NormalBullet::Move(float dt, float distance) {
    Vec3 move = (mUseForceNormal_ ? mForceNormal_ : mNormal_) * distance;
    if (mFixedTimeReturn_) mFixedTimer_ += dt;
    if (mUseRotateMode_) move += Circle(dt);

    const bool hasBouncedOut = mUseScreenReboundMode_ && mScreenReboundReturnMode_ && mScreenReboundTime_ <= 0;
    const bool isDueBack = mFixedTimeReturn_ && mFixedTimer_ > mFixedTime_;
    if ((hasBouncedOut || isDueBack) && mCreatorTrans_) return FlyBack(distance);

    Node& node = GetNode();
    node.SetLocalPosition(node.LocalPosition() + move);
    return true;
}

// Gives this frame's step along a circle, to be added to the straight flight. The speed is a
// length per nominal frame: 1 on a perimeter of 10 turns 36 degrees in such a frame.
Vec3 NormalBullet::Circle(float dt) {
    const float turn = dt * (mRotateSpeed_ / mRotateCirclePerimeter) * 2 * kPi * Time::kFramesPerSecond;
    const float radians = mRotateDirection_ == RotateDirection::eCW ? turn : -turn;
    // The chord from the top of the circle to the turned point. With radius 2, a clockwise quarter
    // turn gives (2, 0) - (0, 2) = (2, -2). It is then rotated by the angle covered before this
    // frame.
    const Vec3 chord =
        Normalized(Vec3(std::sin(radians), std::cos(radians), 0.f)) * mRotateRadius - kUp * mRotateRadius;
    const Vec3 offset = Aim::Rotation(mRotateMovedAngleVal_) * chord;
    mRotateMovedAngleVal_ = std::fmod(mRotateMovedAngleVal_ + radians * kRadToDeg, 360.f);
    return offset;
}

// Aims afresh at the creator each frame, so a moving one is still reached. Arrival shows as a
// changed sign: from (3, 4), a step of 6 ends at (-0.6, -0.8) and arrives, while a step of 4 ends
// at (0.6, 0.8) and flies on.
bool NormalBullet::FlyBack(float distance) {
    Node& node = GetNode();
    const Vec3 home = mCreatorTrans_->Position();
    const Vec3 before = node.Position() - home;
    mNormal_ = Normalized(-before);
    const Vec3 step = mNormal_ * distance;
    const Vec3 after = before + step;

    // A step that ends exactly on the creator changes no sign, and would leave the bullet there with no direction.
    const bool arrives =
        (before.x < 0.f) != (after.x < 0.f) || (before.y < 0.f) != (after.y < 0.f) || mNormal_ == Vec3(0.f);
    if (arrives) {
        node.SetPosition(home);
        SetDead(true, BulletDeadTriggerType::eCollision);
        return false;
    }
    node.SetLocalPosition(node.LocalPosition() + step);
    if (mFixedTimeReturn_) Face(mNormal_);
    return true;
}

void NormalBullet::GlideInDepth(float dt) {
    Vec3 position = GetNode().Position();
    // Covers a share of the remaining depth each frame: at a share of 0.1, a gap of 10 shrinks to
    // 9, then 8.1.
    position.z = Lerp(position.z, mMoveFixedZPos_, dt * mMoveFixedZPosRate_);
    GetNode().SetPosition(position);
}

// Arrives when the point lies within one step, or when the bullet stops getting closer because it
// flew past. Both sides are squared: with a step of 2, a squared distance of 9 flies on and 4
// arrives.
void NormalBullet::ArriveAtLockPoint(float distance) {
    const float left = SquaredLength(mTargetPoint - GetNode().Position());
    const bool isClosingIn = left < std::exchange(mPreFrameDis_, left);
    if (isClosingIn && left > distance * distance) return;
    // Any distance is closer than this, so the next comparison starts fresh.
    mPreFrameDis_ = FLT_MAX;
    GetNode().SetPosition(mTargetPoint);
    SetDead(true, BulletDeadTriggerType::eLiveTimeEnd);
}
