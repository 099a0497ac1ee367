/*
 * Answers overlap, nearest point and moving circle questions for rounded convex shapes, all from
 * one measurement: the gap between two bare hulls, which Box2D finds. Each caller brings the radii
 * in afterwards by comparing or subtracting them. Nothing is kept between calls.
 */
#include "engine/physics/Convex.h"

#include <box2d/b2_distance.h>

#include <limits>

namespace engine {
namespace {

/// World units. A gap this small is rounding, not space.
constexpr float kTouchingGap = 1e-5f;
constexpr float kSweepTolerance = 1e-4f;
// A sweep that uses up its steps counts as a miss.
constexpr int kMaxSweepSteps = 32;

/// The shortest way between two hulls, their radii left out.
struct Gap {
    Vec2 from;
    Vec2 to;
    float length;
};

// The proxy borrows the points, so they must outlive the distance query.
b2DistanceProxy ToProxy(std::span<const Vec2> points) {
    static_assert(sizeof(b2Vec2) == sizeof(Vec2));
    b2DistanceProxy proxy;
    proxy.m_vertices = reinterpret_cast<const b2Vec2*>(points.data());
    proxy.m_count = static_cast<int32>(points.size());
    return proxy;
}

Gap GapBetween(std::span<const Vec2> a, std::span<const Vec2> b) {
    if (a.size() == 1 && b.size() == 1) return {a[0], b[0], glm::distance(a[0], b[0])};

    b2DistanceInput input;
    input.proxyA = ToProxy(a);
    input.proxyB = ToProxy(b);
    input.transformA.SetIdentity();
    input.transformB.SetIdentity();
    input.useRadii = false;
    b2SimplexCache cache{};
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return {{output.pointA.x, output.pointA.y}, {output.pointB.x, output.pointB.y}, output.distance};
}

}  // namespace

Bounds2D Bounds2D::Around(std::span<const Vec2> points, float margin) {
    constexpr float kFar = std::numeric_limits<float>::infinity();
    // Inside out until the first point comes, so with no points every comparison in Overlaps
    // fails.
    Bounds2D bounds{Vec2(kFar), Vec2(-kFar)};
    for (const Vec2 point : points) {
        bounds.min = glm::min(bounds.min, point - margin);
        bounds.max = glm::max(bounds.max, point + margin);
    }
    return bounds;
}

bool Overlap(const Convex& a, const Convex& b) {
    return GapBetween(a.points, b.points).length <= a.radius + b.radius + kTouchingGap;
}

Vec2 ClosestPoint(const Convex& shape, Vec2 point) {
    const Gap gap = GapBetween({&point, 1}, shape.points);
    // The division is reached only when the gap exceeds the radius, so it is not by 0. For a
    // circle of radius 2 at (0, 0) and the point (5, 0), the gap is 5 and the answer (5, 0) * 2/5
    // = (2, 0).
    return gap.length <= shape.radius ? point : gap.to + (point - gap.to) * (shape.radius / gap.length);
}

// A convex shape lies wholly behind the tangent at its nearest point, so the circle can always advance that far.
std::optional<Touch2D> Sweep(Vec2 origin, float radius, Vec2 direction, float maxDistance, const Convex& target) {
    Touch2D touch{0.f, origin, -direction};
    for (int step = 0; step < kMaxSweepSteps; ++step) {
        const Vec2 center = origin + direction * touch.distance;
        const Gap gap = GapBetween({&center, 1}, target.points);
        const float clearance = gap.length - radius - target.radius;
        if (clearance <= kSweepTolerance) {
            if (step == 0) return touch;
            // A ray that reaches a shape without radius ends with almost no gap to take a
            // direction from; the normal of the step before then stands.
            if (gap.length > kSweepTolerance) touch.normal = (gap.from - gap.to) / gap.length;
            touch.point = gap.to + touch.normal * target.radius;
            return touch;
        }

        touch.normal = (gap.from - gap.to) / gap.length;
        const float approach = -glm::dot(direction, touch.normal);
        // Moving along the tangent or away from it can never touch. Written as a negation so that
        // NaN ends the sweep too.
        if (!(approach > 0.f)) break;
        // Clearance is measured along the normal, the advance along the path: a clearance of 3
        // approached at 0.5 allows 6.
        touch.distance += clearance / approach;
        if (touch.distance > maxDistance) break;
    }
    return std::nullopt;
}

}  // namespace engine
