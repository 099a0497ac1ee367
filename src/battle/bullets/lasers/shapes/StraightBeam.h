#pragma once

#include <optional>

#include "battle/bullets/lasers/shapes/BeamShape.h"
#include "engine/physics/shapes/BoxCollider.h"
#include "framework/Prelude.h"

class NormalLaserAsset;

/// One segment, which ends at the first obstacle, even one beyond its full length. Without a collider it is never cut.
class StraightBeam final : public BeamShape {
public:
    StraightBeam(Laser& laser, const NormalLaserAsset& asset);

    void Trace(Laser& laser) override;
    void FitCollider(Laser& laser) override;
    void OnObstacleLeft() override { mCollideChangeLaserLength_.reset(); }

private:
    Handle<BoxCollider> mColliderCom_;
    float mMaxLength_;
    float mColliderLengthFixedValue_;
    float mColliderWidthFixedValue_;
    /// Only while the beam is cut.
    std::optional<float> mCollideChangeLaserLength_;
};
