/*
 * Copies settings between ray laser assets, fires rays from them, and recognises those rays for
 * the base class's lookup.
 */
#include "battle/bullets/lasers/RayLaserAssert.h"

#include "battle/bullets/lasers/RayLaser.h"
#include "engine/core/data/Register.h"

void RayLaserAssert::Clone(const BulletBaseAsset& other) {
    const auto* ray = dynamic_cast<const RayLaserAssert*>(&other);
    if (!ray) return;
    // The two kept values go into a temporary first, so one assignment then replaces everything.
    // An asset of another type changes nothing.
    RayLaserAssert copy = *ray;
    copy.mAttackPercent_ = mAttackPercent_;
    copy.mLaserParticleEffectPrefabObject_ = mLaserParticleEffectPrefabObject_;
    *this = std::move(copy);
}

Handle<Node> RayLaserAssert::GetBullet(const BulletRequest& request) {
    return Laser::Fire<RayLaser>(*this, request);
}

bool RayLaserAssert::Makes(const Laser& laser) const {
    return dynamic_cast<const RayLaser*>(&laser) != nullptr;
}

REGISTER_CLASS(RayLaserAssert, LaserAsset, mIsRay, mBaseSpeed_, mTexUSpeed_, mLaserParticleEffectPrefabObject_);
