#pragma once

#include <optional>

#include "engine/core/base/Geometry.h"
#include "engine/core/data/TypeInfo.h"
#include "engine/core/scene/Node.h"

namespace engine {

class Collider3D;

struct RayHit {
    Handle<Collider3D> collider;
    Vec3 point{0.f};
    Vec3 normal{0.f};
    float distance = 0.f;
};

/// A box in space for the queries of Physics3D; it reports no contacts. With a depth of 0 it is a plane.
class Collider3D final : public Component {
public:
    void SetCenter(Vec3 center) { mCenter_ = center; }
    void SetSize(Vec3 size) { mSize_ = size; }

    /// A ray that starts inside does not hit.
    std::optional<RayHit> Raycast(const Ray& ray, float maxDistance);
    /// The point itself when it lies inside.
    Vec3 ClosestPoint(Vec3 point) const;

private:
    friend Reflect<Collider3D>;

    void OnEnable() override;
    void OnDisable() override;

    Vec3 mCenter_{0.f};
    Vec3 mSize_{1.f};
};

}  // namespace engine
