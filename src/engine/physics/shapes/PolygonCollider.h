#pragma once

#include <span>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

/// A filled outline, wound either way. It may be concave, but must not cross itself.
class PolygonCollider final : public Collider2D {
public:
    const std::vector<Vec2>& Points() const { return mPoints_; }
    void SetPoints(std::span<const Vec2> points);

private:
    friend Reflect<PolygonCollider>;

    void CutIntoPieces();
    Bounds2D Place(const Mat4& toWorld) override;
    int PieceCount() const override { return static_cast<int>(mWorldPieces_.size() / mPointsPerPiece_); }
    Convex Piece(int index) const override { return {{&mWorldPieces_[index * mPointsPerPiece_], mPointsPerPiece_}}; }

    std::vector<Vec2> mPoints_;
    /// The whole outline when it is convex, otherwise triangles; empty until first needed.
    std::vector<Vec2> mPieces_;
    std::vector<Vec2> mWorldPieces_;
    size_t mPointsPerPiece_ = 1;
};

}  // namespace engine
