#pragma once

#include <optional>
#include <span>

#include "engine/core/base/Math.h"

namespace engine {

/// An upright box by its corners; its edges are inside.
struct Bounds2D {
    Vec2 min{0.f};
    Vec2 max{0.f};

    /// Without points, a box that overlaps nothing.
    static Bounds2D Around(std::span<const Vec2> points, float margin = 0.f);

    Vec2 Center() const { return (min + max) * 0.5f; }
    Vec2 Size() const { return max - min; }
    bool Overlaps(const Bounds2D& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

/// All that lies within `radius` of the convex hull of some points: a circle, a thick segment or a polygon.
struct Convex {
    std::span<const Vec2> points;
    float radius = 0.f;
};

/// Where a moving circle first touches a shape.
struct Touch2D {
    /// How far the circle has moved; 0 when it touched from the start.
    float distance = 0.f;
    /// On the shape's outline, or the circle's centre when it touched from the start.
    Vec2 point{0.f};
    Vec2 normal{0.f};
};

bool Overlap(const Convex& a, const Convex& b);
/// The point itself if it lies in the shape.
Vec2 ClosestPoint(const Convex& shape, Vec2 point);
/// The direction has length 1. A radius of 0 makes this a ray.
std::optional<Touch2D> Sweep(Vec2 origin, float radius, Vec2 direction, float maxDistance, const Convex& target);

}  // namespace engine
