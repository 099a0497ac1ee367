#pragma once

#include <vector>

#include "battle/bullets/lasers/shapes/BeamShape.h"
#include "engine/physics/shapes/EdgeCollider.h"
#include "engine/render/renderers/LineRenderer.h"
#include "framework/Prelude.h"

class NormalLaserAsset;

/// A chain of segments that the screen's edges reflect, up to the first obstacle. Each segment has a line of its own.
class ReboundBeam final : public BeamShape {
public:
    /// The collider may be empty.
    ReboundBeam(Laser& laser, const NormalLaserAsset& asset, Handle<EdgeCollider> collider);

    void Trace(Laser& laser) override;
    void FitCollider(Laser& laser) override;
    void SetWidth(float width) override;

private:
    void AddSegment(Laser& laser);
    void FindCorners(const Laser& laser);
    void ShowSegments(float z) const;

    Handle<EdgeCollider> mCollider2D_;
    float mColliderWidthFixedValue_;
    std::vector<Handle<LineRenderer>> mLaserSegmentLineRenderList_;
    /// The start, each reflection and the end, in the world.
    std::vector<Vec2> mColliderPoints2_;
};
