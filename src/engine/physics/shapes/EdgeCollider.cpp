/*
 * Keeps a line's local points and rebuilds their world copies at each Place(); Piece() hands out
 * neighbouring pairs of those.
 */
#include "engine/physics/shapes/EdgeCollider.h"

#include <algorithm>

#include "engine/core/data/Register.h"

namespace engine {

void EdgeCollider::SetPoints(std::span<const Vec2> points) {
    mPoints_.assign(points.begin(), points.end());
    Reshape();
}

void EdgeCollider::SetEdgeRadius(float radius) {
    mEdgeRadius_ = std::max(radius, 0.f);
    Reshape();
}

Bounds2D EdgeCollider::Place(const Mat4& toWorld) {
    mWorldPoints_.clear();
    for (const Vec2 point : mPoints_) mWorldPoints_.push_back(ToWorld(toWorld, point));
    // The radius is added unscaled, to points already in world space, just as Piece() passes it
    // on.
    return Bounds2D::Around(mWorldPoints_, mEdgeRadius_);
}

}  // namespace engine

REGISTER_CLASS(engine::EdgeCollider, engine::Collider2D, mPoints_, mEdgeRadius_);
