#pragma once

#include <vector>

#include "battle/bullets/lasers/shapes/BeamShape.h"
#include "engine/physics/shapes/EdgeCollider.h"
#include "framework/Prelude.h"

class NormalLaserAsset;

/// A chain of points in which each lags behind the one before it, so that the beam bends like a whip. Nothing cuts it.
class FlexibleBeam final : public BeamShape {
public:
    /// The collider may be empty.
    FlexibleBeam(Laser& laser, const NormalLaserAsset& asset, Handle<EdgeCollider> collider);

    void Trace(Laser& laser) override;

private:
    struct Link {
        Vec3 position{0.f};
        Quat rotation = kNoRotation;
    };

    /// Where the next link wants to be.
    Vec3 Ahead(const Link& link) const { return link.position + link.rotation * (kUp * mLinkLength_); }
    /// Lays the chain out straight.
    void FirstUpdate(const Node& origin);
    void Follow(const Node& origin);
    void Show(Laser& laser);

    Handle<EdgeCollider> mCollider2D_;
    /// In the world; under the movement lock, as offsets from the laser.
    std::vector<Link> mFlexibleMainTransforms_;
    std::vector<Vec2> mColliderPoints_;
    float mLinkLength_;
    float mColliderWidthFixedValue_;
    float mFlexibleMovementRate_;
    float mFlexibleRotationRate_;
    bool mFlexibleMovementLock_;
    bool mFlexibleRotationLock_;
    /// The first frame lays the chain out again, from where the laser is by then.
    bool mFirstPositionSet_ = true;
};
