#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

/// It stays round: the larger of the node's x and y scales counts.
class CircleCollider final : public Collider2D {
public:
    float Radius() const { return mRadius_; }
    void SetRadius(float radius);

private:
    friend Reflect<CircleCollider>;

    Bounds2D Place(const Mat4& toWorld) override;
    Convex Piece(int) const override { return {{&mWorldCenter_, 1}, mWorldRadius_}; }

    float mRadius_ = 0.5f;
    float mWorldRadius_ = 0.f;
    Vec2 mWorldCenter_{0.f};
};

}  // namespace engine
