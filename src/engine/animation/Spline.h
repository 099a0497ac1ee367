#pragma once

#include <span>
#include <vector>

#include "engine/core/base/Math.h"

namespace engine {

/// A way through space that is travelled at an even speed.
class Spline {
public:
    enum class Shape {
        /// A curve through every point.
        eSmooth,
        eStraight,
        /// Cubic segments: the start, then two control points and an end for each.
        eBezier,
    };

    /// Throws std::invalid_argument if the number of points does not suit the shape.
    Spline(std::span<const Vec3> points, Shape shape);

    /// The place after a share of the length.
    Vec3 At(float progress) const;
    /// The unit direction of travel there; zero on a way with no length.
    Vec3 DirectionAt(float progress) const;

private:
    void AddPoint(Vec3 point);
    void AddCubic(Vec3 start, Vec3 control1, Vec3 control2, Vec3 end);

    std::vector<Vec3> mPoints_;
    /// From the start to each point.
    std::vector<float> mDistances_;
};

}  // namespace engine
