#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/base/Geometry.h"

namespace engine {

struct Vertex {
    Vec3 position{0.f};
    Vec2 uv{0.f};
    Color color = kWhite;
};

/// Corners in the order bottom left, top left, top right, bottom right.
using Quad = std::array<Vertex, 4>;
/// The two triangles of a quad.
inline constexpr std::array<uint32_t, 6> kQuadIndices{0, 1, 2, 2, 3, 0};

inline Quad MakeQuad(const Rect& rect, const Rect& uv, Color color = kWhite) {
    const Vec2 max = rect.Max();
    const Vec2 uvMax = uv.Max();
    return {{{{rect.x, rect.y, 0.f}, uv.Min(), color},
             {{rect.x, max.y, 0.f}, {uv.x, uvMax.y}, color},
             {{max, 0.f}, uvMax, color},
             {{max.x, rect.y, 0.f}, {uvMax.x, uv.y}, color}}};
}

/// Triangles in lists that each take a material of their own. It may be changed at any time.
class Mesh final : public Asset {
public:
    /// Three vertex indices to a triangle.
    using Triangles = std::vector<uint32_t>;

    /// Adds to the last sub-mesh, making one if there is none.
    void AddQuad(const Quad& quad);
    void Clear();
    Bounds LocalBounds() const;

    void OnLoaded() override;

    std::vector<Vertex> vertices;
    std::vector<Triangles> subMeshes;
};

}  // namespace engine
