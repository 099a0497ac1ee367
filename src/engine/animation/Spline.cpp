/*
 * Turns the given points into a chain of short straight pieces and stores the distance from the
 * start to each joint. Straight paths use the points as they are; smooth and Bezier paths are
 * sampled as cubics by AddCubic. At searches the distances, which is what makes the speed even,
 * and DirectionAt compares two nearby results of At.
 */
#include "engine/animation/Spline.h"

#include <algorithm>

#include "engine/core/data/Register.h"

namespace engine {
namespace {

constexpr int kSamplesPerCubic = 32;
/// A direction is taken over this share of the way to either side, which rounds off the corners between samples.
constexpr float kDirectionReach = 0.01f;

}  // namespace

Spline::Spline(std::span<const Vec3> points, Shape shape) {
    if (points.empty()) throw std::invalid_argument("a path needs a point");
    const size_t last = points.size() - 1;
    // Valid counts are 1, 4, 7 and so on. A single point is accepted for every shape and gives a
    // path of length 0.
    if (shape == Shape::eBezier && last % 3 != 0) {
        throw std::invalid_argument("a Bezier path needs its start and three points for each segment");
    }
    AddPoint(points[0]);
    for (size_t i = 0; i < last; i += shape == Shape::eBezier ? 3 : 1) {
        if (shape == Shape::eStraight) {
            AddPoint(points[i + 1]);
        } else if (shape == Shape::eBezier) {
            AddCubic(points[i], points[i + 1], points[i + 2], points[i + 3]);
        } else {
            // The direction at a point is half the way between its neighbours, and a Bezier
            // control point lies a third of that away, hence the 6. At either end the missing
            // neighbour is replaced by the end point itself.
            const Vec3 leaving = (points[i + 1] - points[i == 0 ? 0 : i - 1]) / 6.f;
            const Vec3 arriving = (points[std::min(i + 2, last)] - points[i]) / 6.f;
            AddCubic(points[i], points[i] + leaving, points[i + 1] - arriving, points[i + 1]);
        }
    }
}

// Keeps the two vectors equally long and the distances in rising order, on which the search in At
// relies.
void Spline::AddPoint(Vec3 point) {
    mDistances_.push_back(mPoints_.empty() ? 0.f : mDistances_.back() + glm::distance(mPoints_.back(), point));
    mPoints_.push_back(point);
}

void Spline::AddCubic(Vec3 start, Vec3 control1, Vec3 control2, Vec3 end) {
    // Starts at 1 because the start is already there, as the first point or as the end of the
    // segment before.
    for (int i = 1; i <= kSamplesPerCubic; ++i) {
        const float t = static_cast<float>(i) / kSamplesPerCubic;
        const float u = 1.f - t;
        AddPoint(u * u * u * start + 3 * u * u * t * control1 + 3 * u * t * t * control2 + t * t * t * end);
    }
}

Vec3 Spline::At(float progress) const {
    const float distance = Clamp01(progress) * mDistances_.back();
    // The first distance is 0, so next is at least 1, and being strictly greater it never closes a
    // piece of length 0. With distances 0, 10 and 40, a progress of 0.5 means 20: next is 2, a
    // third of the way along the second piece.
    const size_t next = std::ranges::upper_bound(mDistances_, distance) - mDistances_.begin();
    if (next == mPoints_.size()) return mPoints_.back();
    return Lerp(mPoints_[next - 1], mPoints_[next], InverseLerp(mDistances_[next - 1], mDistances_[next], distance));
}

Vec3 Spline::DirectionAt(float progress) const {
    progress = Clamp01(progress);
    // At clamps its argument, so at the ends only the inner side counts.
    return Normalized(At(progress + kDirectionReach) - At(progress - kDirectionReach));
}

}  // namespace engine

REGISTER_ENUM(engine::Spline::Shape, eSmooth, eStraight, eBezier);
