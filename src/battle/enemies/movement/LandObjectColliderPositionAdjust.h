#pragma once

#include "framework/Prelude.h"

namespace engine {
class Collider2D;
}

/// Moves the colliders of something on the ground to where the camera makes it appear on the plane of the battle.
class LandObjectColliderPositionAdjust final : public Component {
public:
    /// How far above a point on the ground it appears; 0 without a camera.
    static float GetLandObjectOffectInYAxis(Vec3 point);

    /// Each on a node of its own.
    std::vector<Handle<Collider2D>> mColliders_;

private:
    void OnStart() override;
    void Update() override;

    OrderedMap<Handle<Collider2D>, Vec3> mColliderLocalPosDic_;
};
