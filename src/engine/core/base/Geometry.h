#pragma once

#include <limits>

#include "engine/core/base/Math.h"

namespace engine {

struct Ray {
    Vec3 origin{0.f};
    /// A unit vector.
    Vec3 direction = kForward;

    Vec3 PointAt(float distance) const { return origin + direction * distance; }
};

/// An upright box. It is empty until it includes a point.
struct Bounds {
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};

    static Bounds Of(const Rect& rect) { return {Vec3(rect.Min(), 0.f), Vec3(rect.Max(), 0.f)}; }

    bool IsEmpty() const { return min.x > max.x; }
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return IsEmpty() ? Vec3(0.f) : max - min; }
    /// Includes the point and all within the radius of it.
    void Include(Vec3 point, float radius = 0.f) {
        min = glm::min(min, point - radius);
        max = glm::max(max, point + radius);
    }
    /// The smallest upright box around this one once it is moved.
    Bounds Transformed(const Mat4& matrix) const {
        if (IsEmpty()) return {};
        const Vec3 center = matrix * Vec4(Center(), 1.f);
        const Vec3 half = Size() * 0.5f;
        const Vec3 reach = glm::abs(matrix[0]) * half.x + glm::abs(matrix[1]) * half.y + glm::abs(matrix[2]) * half.z;
        return {center - reach, center + reach};
    }
};

}  // namespace engine
