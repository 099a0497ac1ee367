/*
 * Cuts a textured rectangle into the quads or triangles of each way of filling it. Positions and
 * texture coordinates are taken at the same fractions of their own rectangles, so a cut picture is
 * cropped and not squeezed. AddTiled makes a small Picture for each tile and leaves the cropping
 * to AddPart.
 */
#include "engine/ui/graphics/Picture.h"

#include <array>

namespace engine {
namespace {

/// Keeps a tiny tile on a large rectangle from making a huge mesh.
constexpr float kMaxTilesPerAxis = 128.f;

Vec2 PointOf(const Rect& rect, Vec2 fraction) {
    return rect.Min() + rect.Size() * fraction;
}

Rect PartOf(const Rect& rect, const Rect& part) {
    return Rect::FromCorners(PointOf(rect, part.Min()), PointOf(rect, part.Max()));
}

/// Where a line from the middle of the unit square leaves it.
Vec2 EdgePoint(float degrees) {
    const Vec2 direction(std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad));
    // Dividing by the longer component stretches the direction to the edge: 0 degrees gives (1,
    // 0.5) and 45 degrees the corner (1, 1).
    return 0.5f + 0.5f * direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

}  // namespace

void Picture::AddPart(UiMesh& mesh, const Rect& part) const {
    if (part.width > 0.f && part.height > 0.f) mesh.AddQuad(PartOf(rect, part), PartOf(uv, part), color);
}

void Picture::AddSliced(UiMesh& mesh, Vec4 border, Vec4 borderFractions) const {
    const Vec2 low(border.x, border.y), high(border.z, border.w);
    // Works on each axis alone, and is 1 where the borders fit. Two borders of 40 on a width of 60
    // get 60 / 80 = 0.75, so each becomes 30 and they meet.
    const Vec2 shrink = rect.Size() / glm::max(low + high, rect.Size());
    const std::array<Vec2, 4> cuts{rect.Min(), rect.Min() + low * shrink, rect.Max() - high * shrink, rect.Max()};
    const std::array<Vec2, 4> uvCuts{uv.Min(), PointOf(uv, {borderFractions.x, borderFractions.y}),
                                     PointOf(uv, 1.f - Vec2(borderFractions.z, borderFractions.w)), uv.Max()};
    const auto cell = [](const std::array<Vec2, 4>& lines, int x, int y) {
        return Rect::FromCorners({lines[x].x, lines[y].y}, {lines[x + 1].x, lines[y + 1].y});
    };
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const Rect piece = cell(cuts, x, y);
            // Skips cells with no size, such as those of a missing border or of a middle that the
            // borders have used up.
            if (piece.width > 0.f && piece.height > 0.f) mesh.AddQuad(piece, cell(uvCuts, x, y), color);
        }
    }
}

void Picture::AddTiled(UiMesh& mesh, Vec2 tileSize) const {
    // Enlarges tiles that are too small instead of leaving some out: on a width of 1000, a tile of
    // 2 becomes 7.8125.
    tileSize = glm::max(tileSize, rect.Size() / kMaxTilesPerAxis);
    const Vec2 tiles = rect.Size() / tileSize;
    for (int y = 0; y < CeilToInt(tiles.y); ++y) {
        for (int x = 0; x < CeilToInt(tiles.x); ++x) {
            const Vec2 corner = rect.Min() + Vec2(x, y) * tileSize;
            const Picture tile{Rect::FromCorners(corner, corner + tileSize), uv, color};
            // With 2.5 tiles across, the third column has x = 2 and gets a part 0.5 wide.
            tile.AddPart(mesh, Rect::FromCorners(Vec2(0.f), glm::min(tiles - Vec2(x, y), 1.f)));
        }
    }
}

void Picture::AddSector(UiMesh& mesh, float start, float sweep) const {
    constexpr float kFirstCorner = 45.f, kQuarterTurn = 90.f;
    const auto vertexAt = [&](Vec2 fraction) {
        return Vertex{Vec3(PointOf(rect, fraction), 0.f), PointOf(uv, fraction), color};
    };
    // Ordering the ends lets a negative sweep run the same loop: 90 with a sweep of -90 covers 0
    // to 90. No sweep adds nothing.
    const float end = std::max(start, start + sweep);
    for (float from = std::min(start, start + sweep); from < end;) {
        // The next corner strictly after from: 0 gives 45, and 45 gives 135, so the loop moves on.
        // Stopping at corners matters because a triangle spanning one would cut it off; 0 to 90
        // thus becomes two triangles.
        const float nextCorner = kFirstCorner + kQuarterTurn * (std::floor((from - kFirstCorner) / kQuarterTurn) + 1.f);
        const float to = std::min(nextCorner, end);
        mesh.AddPolygon(std::array{vertexAt(Vec2(0.5f)), vertexAt(EdgePoint(to)), vertexAt(EdgePoint(from))});
        from = to;
    }
}

}  // namespace engine
