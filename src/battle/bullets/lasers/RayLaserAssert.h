#pragma once

#include "battle/bullets/lasers/LaserAsset.h"

/// The settings of a RayLaser.
class RayLaserAssert final : public LaserAsset {
public:
    std::string_view GetTypeString() const override { return "RayLaserAsset"; }
    std::shared_ptr<BulletBaseAsset> Clone() const override { return std::make_shared<RayLaserAssert>(*this); }
    /// Keeps its own attack percentage and tip effect.
    void Clone(const BulletBaseAsset& other) override;
    Handle<Node> GetBullet(const BulletRequest& request) override;
    bool IsResetEmitCountWhenEmitterReset() const override { return false; }

    /// The beam grows at `mBaseSpeed_` and retracts in a pause. Otherwise it eases to its full length.
    bool mIsRay = true;
    float mBaseSpeed_ = 15.f;
    /// How fast the texture runs along the beam.
    float mTexUSpeed_ = 3.f;
    /// An effect that sits on the beam's tip.
    Handle<Node> mLaserParticleEffectPrefabObject_;

private:
    bool Makes(const Laser& laser) const override;
};
