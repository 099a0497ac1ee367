#pragma once

#include <vector>

#include "engine/animation/tween/Tween.h"
#include "game/Facets.h"

/// A facet of GameManager: shakes the battle's camera.
class CameraShake : public ManagerFacet {
public:
    /// The id of the shakes' tweens.
    static constexpr int DT_ACTION_CameraShake = 10000;

    /// Stops the shakes that are running now, even if this one is delayed. `rotation` is in degrees.
    void ShakeCamera(float duration, Vec3 strength, float rotation, float delay = 0.f);
    void ResetMainCameraPositionAndRotation();

private:
    void StartShake(float duration, Vec3 strength, float rotation);

    /// The shakes started and not yet stopped, so that a kill stops them without looking through every tween.
    std::vector<Tween> mShakes_;
};
