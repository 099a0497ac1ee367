#pragma once

#include <string_view>

#include "engine/core/base/Math.h"

namespace engine {

/// Indexes a Vec2.
enum UiAxis { eAxisX, eAxisY };

/// Two corners, as fractions of the parent's rectangle. On an axis where they differ, the child stretches.
struct Anchors {
    Vec2 min{0.5f}, max{0.5f};

    /// A name such as "top-left", "bottom", "stretch" or "top-stretch", or "x y", or "minX minY maxX maxY".
    static Anchors Parse(std::string_view text);
    static Anchors At(Vec2 point) { return {point, point}; }
    static Anchors Stretch() { return {Vec2(0.f), Vec2(1.f)}; }

    Vec2 Middle() const { return (min + max) / 2.f; }
    /// 1 on each axis that stretches, and 0 on the other.
    Vec2 Stretching() const { return Vec2(glm::notEqual(min, max)); }
    bool operator==(const Anchors&) const = default;
};

/// Distances inwards from the four sides.
struct Insets {
    float left = 0.f, top = 0.f, right = 0.f, bottom = 0.f;

    /// "all", "horizontal vertical" or "left top right bottom".
    static Insets Parse(std::string_view text);

    Vec2 Low() const { return {left, bottom}; }
    Vec2 High() const { return {right, top}; }
    Vec2 Total() const { return Low() + High(); }
    Rect Shrink(const Rect& rect) const { return Rect::FromCorners(rect.Min() + Low(), rect.Max() - High()); }
};

/// Whether the point is in the rectangle or on any of its edges, give or take what a projection loses.
inline bool IsInOrOn(const Rect& rect, Vec2 point) {
    constexpr float kSlack = 0.01f;
    return glm::all(glm::greaterThanEqual(point, rect.Min() - kSlack)) &&
           glm::all(glm::lessThanEqual(point, rect.Max() + kSlack));
}

}  // namespace engine
