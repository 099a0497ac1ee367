/*
 * Supplies the bullets of an emitter: GetBullet takes a node from the pool, wipes its last life,
 * places it, and then hands it this asset, the creator's attack data and its layer, in that order.
 * Each bullet copies the settings but also holds the asset itself, so many bullets share one.
 * Clone takes over another asset's settings while keeping a chosen few.
 */
#include "battle/bullets/normal/NormalBulletAsset.h"

#include "battle/bullets/emitters/BulletEmitterAsset.h"
#include "battle/bullets/normal/NormalBullet.h"
#include "engine/core/data/Register.h"
#include "framework/pools/PoolManager.h"

namespace {

constexpr int kKeepsOwnScale = 0x70;

}  // namespace

// Copies everything and then puts back the fields to be kept, so a newly added field follows the
// other asset unless it is restored here. An asset of another type changes nothing.
void NormalBulletAsset::Clone(const BulletBaseAsset& otherData) {
    const auto* other = dynamic_cast<const NormalBulletAsset*>(&otherData);
    if (!other) return;
    // Must be taken before the assignment, which overwrites the values restored below.
    const NormalBulletAsset own = *this;
    *this = *other;
    mCreateDeadEffectPrefabType_ = own.mCreateDeadEffectPrefabType_;
    mDeadCreateBulletEmitterType_ = own.mDeadCreateBulletEmitterType_;
    mScreenReboundRetrunRate_ = own.mScreenReboundRetrunRate_;
    mChangeTargetWhenCollide_ = own.mChangeTargetWhenCollide_;
    mFixedTimeReturn_ = own.mFixedTimeReturn_;
    mFixedTime_ = own.mFixedTime_;
    mIgnoreParentAttackPercent_ = own.mIgnoreParentAttackPercent_;
    mCreateBulletEmitterWhenAlive_ = own.mCreateBulletEmitterWhenAlive_;
    mCreateBulletEmitterWhenAliveCount_ = own.mCreateBulletEmitterWhenAliveCount_;
    mCreateBulletEmitterWhenAliveInterval_ = own.mCreateBulletEmitterWhenAliveInterval_;
    mCreateBulletEmitterWhenAliveRandomInterval_ = own.mCreateBulletEmitterWhenAliveRandomInterval_;
    mCreateBulletEmitterWhenAliveData_ = own.mCreateBulletEmitterWhenAliveData_;
}

Handle<Node> NormalBulletAsset::GetBullet(const BulletRequest& request) {
    if (!mPrototypeObject_) return {};
    const Handle<Node> node = PoolManager::GetInstance()->GetPoolObject(mPrototypeObject_->GetNode());
    NormalBullet* bullet = node ? node->FindComponent<NormalBullet>() : nullptr;
    // A node without a NormalBullet goes back to the caller as the pool gave it, neither placed
    // nor set up.
    if (!bullet) return node;

    // Has to come first, since it clears the emitter and the off-screen time that are set below.
    bullet->ResetForReuse();
    bullet->mScaleRatio_ = request.scaleRatio;
    bullet->SetNormal(Normalized(request.normal));

    const Handle<Node> creatorNode = request.creator->GetNode();
    // Only the local values survive the change of parent, so position and rotation are set after
    // it.
    node->SetParent(mAddToFatherTransform_ ? creatorNode : nullptr, Keep::eLocal);
    node->SetPosition(request.position);
    node->SetRotation(request.rotation);
    // Changes the asset itself, so later shots find the corrected depth: (1, 1, 0) becomes (1, 1,
    // 1).
    if (mScale_.z <= 0.f) mScale_.z = 1.f;
    // One of the bits is enough. A scale of 2 at a ratio of 1.5 gives 3, or stays 2 with a bit
    // set.
    node->SetLocalScale(mBulletEffectVal_ & kKeepsOwnScale ? mScale_ : mScale_ * request.scaleRatio);

    bullet->InitBase(request.creator, request.emitter);
    // The asset must be owned by a shared_ptr here; the bullet's copy of the pointer then keeps it
    // alive.
    bullet->InitBy(creatorNode, std::static_pointer_cast<NormalBulletAsset>(shared_from_this()));
    bullet->CopyAttackDataFrom(request.creator);
    bullet->CopyBufCreatorDataFrom(request.creator, true);
    bullet->SetIgnoreOutScreenTimer(mIgnoreOutScreenTimer_);
    bullet->SetLayer(request.layer);
    // Until this line GetRootAttacker and GetAttackFamily answer with the bullet itself, because
    // the reset emptied the handle.
    bullet->mEmitter_ = request.emitter;
    return node;
}

REGISTER_CLASS(NormalBulletAsset, BulletBaseAsset, mPrototypeObject_, mScale_, mBulletEffectVal_,
               mAddToFatherTransform_, mVaildCollideTime_, mAttackPercent_, mIgnoreParentAttackPercent_, mStartSpeed_,
               mStartSpeedRandom_, mEndSpeed_, mEndSpeedRandom_, mAccSpeed_, mAccSpeedRandom_, mAccTime_,
               mAccTimeRandom_, mLiveTime_, mLiveTimeRandom_, mIgnoreOutScreenTimer_, mCreateDeadEffectPrefabType_,
               mUsePoolDeadEffectPrefab_, mDeadEffectPrefab_, mDeadCreateBulletEmitterType_,
               mDeadCreateBulletEmitterAssetList_, mDeadCreateBulletEmitterUsePassedAngle_,
               mDeadCreateBulletEmitterPassedAngleOffsetValue_, mDeadCreateBulletEmitterPassedAngleRandomValue_,
               mCreateBulletEmitterWhenAlive_, mCreateBulletEmitterWhenAliveCount_,
               mCreateBulletEmitterWhenAliveInterval_, mCreateBulletEmitterWhenAliveRandomInterval_,
               mCreateBulletEmitterWhenAliveData_, mUseScreenReboundMode_, mScreenReboundSideType_, mScreenReboundTime_,
               mScreenReboundDmgFactor2_, mScreenReboundReturnMode_, mScreenReboundRetrunRate_, mFixedTimeReturn_,
               mFixedTime_, mEnableFollowMode_, mFollowLayer_, mFollowDelayTime_, mFollowTime_, mFollowChangeAngleRate_,
               mChangeTargetWhenCollide_, mEnableRotateMode_, mRotateSpeed_, mRotateRadius_, mRotateDirection_,
               mEnableLockPointByObject_, mLockObjectLayerMask_);
