/*
 * Finds where a ray enters a box that turns and scales with its node, and the point of the box
 * nearest to another. An enabled collider stands in the list of Physics3D, and disabling takes it
 * out.
 */
#include "engine/physics/Collider3D.h"

#include <algorithm>
#include <limits>

#include "engine/core/data/Register.h"
#include "engine/physics/Physics3D.h"

namespace engine {

// Works along the box's own axes but in world units, so that a scale of zero needs no care.
std::optional<RayHit> Collider3D::Raycast(const Ray& ray, float maxDistance) {
    const Node& node = GetNode();
    const Quat toBox = glm::inverse(node.Rotation());
    const Vec3 start = toBox * (ray.origin - node.ToWorld(mCenter_));
    const Vec3 heading = toBox * ray.direction;
    // A mirrored scale would make the half extents negative and swap the near and far faces.
    const Vec3 half = glm::abs(mSize_ * node.WorldScale()) * 0.5f;

    float entry = std::numeric_limits<float>::lowest();
    float exit = maxDistance;
    Vec3 normal(0.f);
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these faces would divide by zero. It misses if it starts outside them;
        // otherwise this axis sets no limit.
        if (heading[axis] == 0.f) {
            if (std::abs(start[axis]) > half[axis]) return std::nullopt;
            continue;
        }
        const float facing = heading[axis] > 0.f ? -1.f : 1.f;
        // With a start of -5, a heading of 1 and a half extent of 1, the near face is at 4 and the
        // far one at 6. The latest entry over the axes and the earliest exit bound the way inside
        // the box.
        const float near = (facing * half[axis] - start[axis]) / heading[axis];
        exit = std::min(exit, (-facing * half[axis] - start[axis]) / heading[axis]);
        if (near > entry) {
            entry = near;
            normal = Vec3(0.f);
            normal[axis] = facing;
        }
    }
    // A ray that starts inside has a negative entry and hits nothing. Written as a negation so
    // that not-a-number also counts as a miss.
    if (!(entry >= 0.f && entry <= exit)) return std::nullopt;
    return RayHit{this, ray.PointAt(entry), node.Rotation() * normal, entry};
}

Vec3 Collider3D::ClosestPoint(Vec3 point) const {
    const Node& node = GetNode();
    // Stays in the node's units, unlike Raycast, so the scale is left out here and comes in with
    // ToWorld.
    const Vec3 half = glm::abs(mSize_) * 0.5f;
    return node.ToWorld(glm::clamp(node.ToLocal(point), mCenter_ - half, mCenter_ + half));
}

void Collider3D::OnEnable() {
    Physics3D::sColliders_->push_back(this);
}

void Collider3D::OnDisable() {
    std::erase(*Physics3D::sColliders_, this);
}

}  // namespace engine

REGISTER_CLASS(engine::Collider3D, engine::Component, mCenter_, mSize_);
