#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>

/// An upright rectangle on the integer grid, with all four edges inside.
struct Bounds2i {
    using Point = glm::ivec2;

    Bounds2i() = default;
    Bounds2i(Point min, Point max) : Min(min), Max(max) { Validate(); }
    Bounds2i(int x, int y, int width, int height) : Bounds2i({x, y}, {x + width, y + height}) {}

    /// Puts the corners in order. Only construction does so by itself.
    void Validate();

    bool Contains(Point point) const { return Intersects({point, point}); }
    /// Touching counts.
    bool Intersects(const Bounds2i& other) const;
    static bool Intersects(const Bounds2i& a, const Bounds2i& b) { return a.Intersects(b); }

    void Encapsulate(const Bounds2i& other);
    void Encapsulate(Point point) { Encapsulate(Bounds2i(point, point)); }
    void Encapsulate(int x, int y) { Encapsulate(Point(x, y)); }
    /// Each side moves out by the whole amount.
    void Expand(Point size);
    void Expand(int width, int height) { Expand({width, height}); }
    void Translate(Point offset);
    void Translate(int x, int y) { Translate({x, y}); }

    bool operator==(const Bounds2i&) const = default;
    int32_t GetHashCode() const;
    /// "[(0, 0),(1, 2)]"
    std::string ToString() const;

    Point Min{0};
    Point Max{0};
};
