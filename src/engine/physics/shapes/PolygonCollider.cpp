/*
 * Cuts an outline into convex pieces and places them in the world. Place() cuts only while
 * mPieces_ is empty, so later calls cost just the transform, and SetPoints() empties it to force a
 * new cut. The outline is first wound counter-clockwise, because the tests for dents and ears read
 * the sign of Turn(). It is then kept whole if convex, or clipped ear by ear into triangles.
 */
#include "engine/physics/shapes/PolygonCollider.h"

#include <algorithm>

#include "engine/core/data/Register.h"

namespace engine {
namespace {

/// Positive when the way from a over b to c turns left.
float Turn(Vec2 a, Vec2 b, Vec2 c) {
    // This is twice the triangle's signed area: 1 for (0,0), (1,0), (1,1).
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

struct Corner {
    Vec2 before, tip, after;

    // Adding the size before taking 1 keeps the unsigned index from wrapping: of 4 points, index 0
    // has index 3 before it.
    Corner(const std::vector<Vec2>& outline, size_t index)
        : before(outline[(index + outline.size() - 1) % outline.size()]),
          tip(outline[index]),
          after(outline[(index + 1) % outline.size()]) {}

    bool IsDent() const { return Turn(before, tip, after) < 0.f; }
    bool Covers(Vec2 p) const {
        // Compared by value, so a repeated point does not block the ear it belongs to.
        if (p == before || p == tip || p == after) return false;
        return Turn(before, tip, p) >= 0.f && Turn(tip, after, p) >= 0.f && Turn(after, before, p) >= 0.f;
    }
};

std::vector<Vec2> CounterClockwise(std::vector<Vec2> outline) {
    float area = 0.f;
    for (size_t i = 2; i < outline.size(); ++i) area += Turn(outline[0], outline[i - 1], outline[i]);
    if (area < 0.f) std::ranges::reverse(outline);
    return outline;
}

bool IsConvex(const std::vector<Vec2>& outline) {
    for (size_t i = 0; i < outline.size(); ++i) {
        if (Corner(outline, i).IsDent()) return false;
    }
    return true;
}

/// A corner that can be cut off. An outline that crosses itself may have none, and then any will do.
size_t FindEar(const std::vector<Vec2>& outline) {
    for (size_t i = 0; i < outline.size(); ++i) {
        const Corner corner(outline, i);
        if (!corner.IsDent() && std::ranges::none_of(outline, [&](Vec2 p) { return corner.Covers(p); })) return i;
    }
    return 0;
}

// Each round drops one tip, so n points give n - 2 triangles: 5 points make 3 triangles, or 9
// entries.
std::vector<Vec2> Triangulate(std::vector<Vec2> outline) {
    std::vector<Vec2> triangles;
    while (outline.size() >= 3) {
        const size_t ear = FindEar(outline);
        const Corner corner(outline, ear);
        triangles.insert(triangles.end(), {corner.before, corner.tip, corner.after});
        outline.erase(outline.begin() + static_cast<ptrdiff_t>(ear));
    }
    return triangles;
}

}  // namespace

void PolygonCollider::SetPoints(std::span<const Vec2> points) {
    mPoints_.assign(points.begin(), points.end());
    mPieces_.clear();
    Reshape();
}

void PolygonCollider::CutIntoPieces() {
    std::vector<Vec2> outline = CounterClockwise(mPoints_);
    const bool convex = IsConvex(outline);
    // The size must be read before the next line moves the outline away.
    mPointsPerPiece_ = convex ? outline.size() : 3;
    mPieces_ = convex ? std::move(outline) : Triangulate(std::move(outline));
}

Bounds2D PolygonCollider::Place(const Mat4& toWorld) {
    if (mPieces_.empty() && !mPoints_.empty()) CutIntoPieces();
    mWorldPieces_.clear();
    for (const Vec2 point : mPieces_) mWorldPieces_.push_back(ToWorld(toWorld, point));
    return Bounds2D::Around(mWorldPieces_);
}

}  // namespace engine

REGISTER_CLASS(engine::PolygonCollider, engine::Collider2D, mPoints_);
