/*
 * Places a circle as one world point with a radius, the form in which Piece() hands it on.
 */
#include "engine/physics/shapes/CircleCollider.h"

#include <algorithm>

#include "engine/core/data/Register.h"

namespace engine {

void CircleCollider::SetRadius(float radius) {
    mRadius_ = radius;
    Reshape();
}

Bounds2D CircleCollider::Place(const Mat4& toWorld) {
    // With x and y scales of 2 and 3, a radius of 0.5 becomes 1.5; a negative radius counts as 0.
    const float scale = std::sqrt(std::max(SquaredLength(Vec3(toWorld[0])), SquaredLength(Vec3(toWorld[1]))));
    mWorldRadius_ = std::max(mRadius_, 0.f) * scale;
    mWorldCenter_ = ToWorld(toWorld, Vec2(0.f));
    return {mWorldCenter_ - mWorldRadius_, mWorldCenter_ + mWorldRadius_};
}

}  // namespace engine

REGISTER_CLASS(engine::CircleCollider, engine::Collider2D, mRadius_);
