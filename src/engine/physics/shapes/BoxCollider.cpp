/*
 * Turns a size into four world corners, which Place() stores for both the bounds and Piece().
 */
#include "engine/physics/shapes/BoxCollider.h"

#include "engine/core/data/Register.h"

namespace engine {

void BoxCollider::SetSize(Vec2 size) {
    mSize_ = size;
    Reshape();
}

Bounds2D BoxCollider::Place(const Mat4& toWorld) {
    const Vec2 half = mSize_ * 0.5f;
    // The corners go round in order, so neighbours in the array share a side.
    mCorners_ = {ToWorld(toWorld, -half), ToWorld(toWorld, {half.x, -half.y}), ToWorld(toWorld, half),
                 ToWorld(toWorld, {-half.x, half.y})};
    return Bounds2D::Around(mCorners_);
}

}  // namespace engine

REGISTER_CLASS(engine::BoxCollider, engine::Collider2D, mSize_);
