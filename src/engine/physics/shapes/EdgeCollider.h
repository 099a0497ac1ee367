#pragma once

#include <span>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

/// An open line through points. With fewer than two it touches nothing.
class EdgeCollider final : public Collider2D {
public:
    const std::vector<Vec2>& Points() const { return mPoints_; }
    void SetPoints(std::span<const Vec2> points);
    /// Half the line's thickness in world units, whatever the node's scale.
    float EdgeRadius() const { return mEdgeRadius_; }
    void SetEdgeRadius(float radius);

private:
    friend Reflect<EdgeCollider>;

    Bounds2D Place(const Mat4& toWorld) override;
    int PieceCount() const override { return static_cast<int>(mWorldPoints_.size()) - 1; }
    Convex Piece(int index) const override { return {{&mWorldPoints_[index], 2}, mEdgeRadius_}; }

    std::vector<Vec2> mPoints_;
    float mEdgeRadius_ = 0.f;
    std::vector<Vec2> mWorldPoints_;
};

}  // namespace engine
