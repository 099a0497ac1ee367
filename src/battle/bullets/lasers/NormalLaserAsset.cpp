/*
 * Copies settings between assets of this type, fires lasers from them, and recognises those lasers
 * for the base class's lookup.
 */
#include "battle/bullets/lasers/NormalLaserAsset.h"

#include "battle/bullets/lasers/NormalLaser.h"
#include "engine/core/data/Register.h"

// An asset of another type changes nothing. The assignment overwrites the inherited fields too, so
// the percentage is saved first: with 50 here and 80 in the source, the result keeps 50.
void NormalLaserAsset::Clone(const BulletBaseAsset& other) {
    const auto* laser = dynamic_cast<const NormalLaserAsset*>(&other);
    if (!laser) return;
    const int ownPercent = mAttackPercent_;
    *this = *laser;
    mAttackPercent_ = ownPercent;
}

Handle<Node> NormalLaserAsset::GetBullet(const BulletRequest& request) {
    return Laser::Fire<NormalLaser>(*this, request);
}

bool NormalLaserAsset::Makes(const Laser& laser) const {
    return dynamic_cast<const NormalLaser*>(&laser) != nullptr;
}

REGISTER_CLASS(NormalLaserAsset, LaserAsset, mIsPenetration_, mIsGenerateCollider_, mNotLockRotation_,
               mUseScreenReboundMode_, mScreenReboundSideType_, mScreenReboundTime_, mIsFlexible_, mFlexibleClipCount_,
               mFlexibleMovementLock_, mFlexibleRotationLock_, mFlexibleMovementRate_, mFlexibleRotationRate_,
               mShowLaserTrail_, mLaserTrailDelayFrameCount_, mLaserTrailMaterial_, mLaserTrailUseLocalCS_);
