#pragma once

#include <array>

#include "engine/physics/Collider2D.h"

namespace engine {

/// A rectangle around the offset that turns with its node.
class BoxCollider final : public Collider2D {
public:
    Vec2 Size() const { return mSize_; }
    void SetSize(Vec2 size);

private:
    friend Reflect<BoxCollider>;

    Bounds2D Place(const Mat4& toWorld) override;
    Convex Piece(int) const override { return {mCorners_}; }

    Vec2 mSize_{1.f};
    std::array<Vec2, 4> mCorners_{};
};

}  // namespace engine
