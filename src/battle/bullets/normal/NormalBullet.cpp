// How a bullet is set up for each of its lives.

#include "battle/bullets/normal/NormalBullet.h"

#include "battle/bullets/Aim.h"
#include "battle/bullets/hits/BeAttackTrigger.h"
#include "battle/bullets/normal/NormalBulletAsset.h"
#include "engine/core/data/Register.h"
#include "engine/render/renderers/SpriteRenderer.h"

namespace {

// How the crosshair steers a bullet that does not home by itself. The mask holds no layer of the battle, so the bullet
// never looks for another target.
constexpr int kCrosshairMask = 12;
constexpr float kCrosshairDelay = 0.05f;
constexpr float kCrosshairSeconds = 0.2f;
constexpr float kCrosshairRate = 20.f;

/// Tells a bullet of the contacts of a collider that lies on one of its children.
struct ChildColliderRelay final : Component, TriggerListener {
    void OnTriggerEnter(Collider2D& other) override {
        if (bullet) bullet->TriggerEnter2D(other);
    }
    bool HearsOnlyEnters() const override { return true; }

    Handle<NormalBullet> bullet;
};

}  // namespace

void NormalBullet::OnCreate() {
    if (!mColliderCom_) mColliderCom_ = GetComponent<Collider2D>();
    if (mColliderCom_ && &mColliderCom_->GetNode() != &GetNode()) {
        mColliderCom_->GetNode().AddComponent<ChildColliderRelay>()->bullet = this;
    }
    // Unless the prefab asks for its own renderer, the one on this node replaces whatever was set.
    if (!mUseCustomSpriteNode_) mSpriteRendererCom_ = GetComponent<SpriteRenderer>();
    mBeAttackTriggerBullet_ = GetComponent<BeAttackTriggerBullet>();
    Init();
}

void NormalBullet::OnEnable() {
    if (!mUseSeparateDestoryMode_) return;
    for (Node* child = GetNode().FirstChild(); child; child = child->NextSibling()) child->SetActive(true);
    // The list may name nodes deeper than the direct children, which the loop above does not
    // reach.
    for (const GameObjectHideData& hidden : mChildNodeHideTimeDic_) {
        if (hidden.Key) hidden.Key->SetActive(true);
    }
}

// Rewinds speed, timers and counters but keeps what InitBy took from the asset. mLiveTime_ is not
// restored either, so life lost to BulletResistProperty stays lost until InitBy draws it anew.
void NormalBullet::Init() {
    mIsSpeedNeedChange_ = true;
    mCurrentSpeed_ = mStartSpeed_;
    mPreFrameDis_ = FLT_MAX;
    mFollowCollider2D_ = nullptr;
    mDelayDestory_ = false;
    mTimer_ = mAccTimer_ = mFollowTimer_ = mFixedTimer_ = mDelayDestoryTimer_ = 0.f;
    mSequenceRunningTimer_ = mCreateBulletEmitterWhenAliveTimer_ = 0.f;
    mCollideTimer_ = mSequenceSpriteIndex_ = mCreateBulletEmitterWhenAliveCountChecker_ = 0;
}

void NormalBullet::ResetForReuse() {
    ++mLife_;
    // Done while mEmitter_ still names the last life's emitter, through which GetAttackFamily
    // finds the family.
    LeaveFamilyRecord();
    Init();
    mFollowTransform_ = nullptr;
    mEmitter_ = nullptr;
    mFixedTime_ = mIgnoreOutScreenTimer_ = 0.f;
    mTickCounter = 0;
    isPauseLogic_ = false;
    FirstTickDelegate.Clear();
    // Init has put the sprite index back to 0, so the picture must return to the first sprite with
    // it.
    if (mUseSequenceSpriteMode_ && mSpriteRendererCom_ && !mSequenceSprites_.empty()) {
        mSpriteRendererCom_->sprite = mSequenceSprites_.front();
    }
    BulletBase::Reset();
}

// Copies the asset's values into the bullet, so that later changes to this bullet leave the shared
// asset alone. It needs the node already placed, because circling and the lock point read its
// rotation and position, and it must precede CopyAttackDataFrom, which scales the speeds drawn
// here.
void NormalBullet::InitBy(Handle<Node> creator, std::shared_ptr<NormalBulletAsset> asset) {
    mAsset_ = std::move(asset);
    mCreatorTrans_ = creator;
    mIsBulletObject_ = true;
    mHadRebound_ = false;
    mVaildCollideTime_ = mAsset_->mVaildCollideTime_;
    // 50 becomes 0.5, and an unset 0 becomes 1.
    mAtkPercent_ = mAsset_->mAttackPercent_ == 0 ? 1.f : mAsset_->mAttackPercent_ / 100.f;
    mIgnoreParentAtkPercent_ = mAsset_->mIgnoreParentAttackPercent_;
    DrawSpeeds(*mAsset_);
    CopySteering(*mAsset_);
    CopyDeath(*mAsset_);

    mCreateBulletEmitterWhenAlive_ = mAsset_->mCreateBulletEmitterWhenAlive_;
    mCreateBulletEmitterWhenAliveCountChecker_ = 0;
    if (mCreateBulletEmitterWhenAlive_) DrawNextDropDelay();
    if (mUseRotateMode_) BeginCircling();
    if (mUseLockPointByObject_) LockNearestPoint();
    PrepareRelay();
}

void NormalBullet::DrawSpeeds(const NormalBulletAsset& asset) {
    // Init has already run with the last life's start speed, so the current speed has to be set
    // here too.
    mCurrentSpeed_ = mStartSpeed_ = Aim::Spread(asset.mStartSpeed_, asset.mStartSpeedRandom_);
    mEndSpeed_ = Aim::Spread(asset.mEndSpeed_, asset.mEndSpeedRandom_);
    mAccSpeed_ = Aim::Spread(asset.mAccSpeed_, asset.mAccSpeedRandom_);
    mAccTime_ = Aim::Spread(asset.mAccTime_ - Aim::kAuthoredFrame, asset.mAccTimeRandom_);
    mLiveTime_ = Aim::Spread(asset.mLiveTime_, asset.mLiveTimeRandom_);
}

void NormalBullet::CopySteering(const NormalBulletAsset& asset) {
    // SetFollowTransfrom may change the first flag later; the second keeps how the bullet was
    // fired, and that decides whether the crosshair's values may replace the asset's.
    mEnableFollowMode_ = mEnableFollowModeWhenInit_ = asset.mEnableFollowMode_;
    mFollowLayer_ = asset.mFollowLayer_;
    mFollowDelayTime_ = asset.mFollowDelayTime_;
    mFollowTime_ = asset.mFollowTime_;
    mFollowChangeAngleRate_ = asset.mFollowChangeAngleRate_;
    mChangeTargetWhenCollide_ = asset.mChangeTargetWhenCollide_;

    mUseScreenReboundMode_ = asset.mUseScreenReboundMode_;
    mScreenReboundSideType_ = asset.mScreenReboundSideType_;
    mScreenReboundTime_ = asset.mScreenReboundTime_;
    mScreenReboundReturnMode_ = asset.mScreenReboundReturnMode_;
    mScreenReboundRetrunRate_ = asset.mScreenReboundRetrunRate_;
    // The getter adds the base of 0.67, so an addition of 0.1 gives 0.77.
    mScreenReboundDmgFactor_ = asset.mScreenReboundDmgFactor();
    mFixedTimeReturn_ = asset.mFixedTimeReturn_;
    mFixedTime_ = asset.mFixedTime_;

    mUseRotateMode_ = asset.mEnableRotateMode_;
    mRotateDirection_ = asset.mRotateDirection_;
    mRotateRadius = asset.mRotateRadius_;
    mRotateSpeed_ = asset.mRotateSpeed_;
    mUseLockPointByObject_ = asset.mEnableLockPointByObject_;
}

void NormalBullet::CopyDeath(const NormalBulletAsset& asset) {
    mCreateDeadEffectPrefabType_ = asset.mCreateDeadEffectPrefabType_;
    mDeadEffectPrefab_ = asset.mDeadEffectPrefab_;
    mUsePoolObjectToCreateDeadEffect_ = asset.mUsePoolDeadEffectPrefab_;
    mDeadCreateBulletEmitterType_ = asset.mDeadCreateBulletEmitterType_;
    // The list is the bullet's own, but its entries still point to shared emitter assets.
    mDeadCreateBulletEmitterAssetList_ = asset.mDeadCreateBulletEmitterAssetList_;
    mDeadCreateBulletEmitterUsePassedAngle_ = asset.mDeadCreateBulletEmitterUsePassedAngle_;
    mDeadCreateBulletEmitterPassedAngleOffsetValue_ = asset.mDeadCreateBulletEmitterPassedAngleOffsetValue_;
    mDeadCreateBulletEmitterPassedAngleRandomValue_ = asset.mDeadCreateBulletEmitterPassedAngleRandomValue_;
}

void NormalBullet::DrawNextDropDelay() {
    // The asset gives the whole width of the spread, hence the half: an interval of 1 with a width
    // of 0.4 gives 0.8 to 1.2 seconds.
    mCreateBulletEmitterWhenAliveCheckTimer_ = Aim::Spread(mAsset_->mCreateBulletEmitterWhenAliveInterval_,
                                                           mAsset_->mCreateBulletEmitterWhenAliveRandomInterval_ / 2);
}

// Takes the starting angle from the node's rotation. A radius of 0.5 gives a perimeter of about
// 3.14, while a radius of zero or less switches circling off for this life.
void NormalBullet::BeginCircling() {
    mRotateMovedAngleVal_ = GetNode().Euler().z;
    mRotateCirclePerimeter = 2 * kPi * mRotateRadius;
    // False for not-a-number too.
    mUseRotateMode_ = mRotateCirclePerimeter > 0.f;
}

// Chooses the target's place once, so a target that moves on is not followed. If nothing is found
// the mode is switched off, and the bullet keeps the direction it was fired in.
void NormalBullet::LockNearestPoint() {
    const Vec3 position = GetNode().Position();
    const auto found = Aim::Around(Vec2(position), Aim::kSearchRadius, MaskOfLayer(mLockObjectSearchLayerMask_));
    mUseLockPointByObject_ = !found.empty();
    if (found.empty()) return;

    const auto pointOf = [&](Handle<Collider2D> target) {
        // Uses the bullet's own depth, so that z affects neither the distance nor the direction:
        // for a bullet at (0, 0, 5), a target at (3, 4, 0) gives the point (3, 4, 5) and a squared
        // distance of 25.
        return Vec3(Vec2(target->GetNode().Position()), position.z);
    };
    const auto distanceOf = [&](Handle<Collider2D> target) { return SquaredLength(pointOf(target) - position); };
    // Needs at least one element, which the return above ensures. Of equally near targets the
    // first one found wins.
    mTargetPoint = pointOf(std::ranges::min(found, {}, distanceOf));
    mNormal_ = Aim::Direction(Aim::AngleOf(mTargetPoint - position));
    Face(mNormal_);
}

void NormalBullet::PrepareRelay() {
    const bool canBeHit = mVaildCollideTime_ > 0;
    if (!mBeAttackTriggerBullet_) {
        if (!canBeHit) return;
        mBeAttackTriggerBullet_ = GetNode().AddComponent<BeAttackTriggerBullet>();
    }
    // A pooled bullet may still have the component from a life in which it could be hit, so it has
    // to be switched off as well as on.
    mBeAttackTriggerBullet_->SetEnabled(canBeHit);
    mBeAttackTriggerBullet_->mTaget_ = this;
}

void NormalBullet::SetLayer(int layer) {
    GetNode().SetLayer(layer);
    if (!mColliderCom_) return;
    // The collider may lie on a child, so its node is given the layer too. Enabling comes last, so
    // that a collider that was off does not come on under its old layer.
    mColliderCom_->GetNode().SetLayer(layer);
    mColliderCom_->SetEnabled(true);
}

// A bullet fired as a homing one keeps its asset's steering and takes only the new target;
// enableFollow counts for the others alone. Call it after InitBy, which would overwrite the
// steering, and after ResetForReuse, which clears the target.
void NormalBullet::SetFollowTransfrom(bool enableFollow, Handle<Node> tf) {
    if (!mEnableFollowModeWhenInit_) {
        mChangeTargetWhenCollide_ = false;
        mEnableFollowMode_ = enableFollow;
        mFollowLayer_ = kCrosshairMask;
        mFollowDelayTime_ = kCrosshairDelay;
        mFollowTime_ = kCrosshairSeconds;
        mFollowChangeAngleRate_ = kCrosshairRate;
    }
    mFollowTransform_ = tf;
}

// Meant for one call per life, after InitBy: with a factor of 1.5, a start speed of 10 becomes 15,
// and a second call would make it 22.5. It also sets the current speed back to the start speed.
void NormalBullet::CopyAttackDataFrom(Handle<AttackerAndAttackable> data) {
    BulletBase::CopyAttackDataFrom(data);
    if (mSpeedFactor_ != 1.f) {
        mStartSpeed_ *= mSpeedFactor_;
        mEndSpeed_ *= mSpeedFactor_;
        mAccSpeed_ *= mSpeedFactor_;
        mCurrentSpeed_ = mStartSpeed_;
    }
    // With a parent multiplier of 2 and 50 percent this gives 1, or 0.5 if the parent's is
    // ignored.
    mAttackChangeVal_ = mIgnoreParentAtkPercent_ ? mAtkPercent_ : mAttackChangeVal_ * mAtkPercent_;
}

// Climbs through the emitter to whoever stands behind it; a bullet without an emitter is its own
// root.
Handle<AttackerAndAttackable> NormalBullet::GetRootAttacker() {
    return mEmitter_ ? mEmitter_->GetRootAttacker() : this;
}

Handle<AttackerAndAttackable> NormalBullet::GetAttackFamily() {
    return mEmitter_ ? mEmitter_->GetAttackFamily() : this;
}

REGISTER_ENUM(NormalBullet::SequencePlayType, eCircle, eNotCircle);
REGISTER_RECORD(NormalBullet::GameObjectHideData, Key, Value);
// Lists the fields that belong to the prefab; the values of a single life come from the asset in
// InitBy and are left out.
REGISTER_CLASS(NormalBullet, BulletBase, mColliderCom_, mExcludeCollisionLayerMask_, mLockObjectSearchLayerMask_,
               mEffectByReboundBullet_, mUseForceNormal_, mForceNormal_, mIsUseMoveToFixedZPos_, mMoveFixedZPos_,
               mMoveFixedZPosRate_, mUseCustomSpriteNode_, mSpriteRendererCom_, mUseSequenceSpriteMode_,
               mSequenceSprites_, mSequenceTimes_, mSequencePlayType_, mUseSeparateDestoryMode_,
               mMainNodeDelayDestoryTime_, mChildNodeHideTimeDic_);
