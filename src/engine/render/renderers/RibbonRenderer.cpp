/*
 * Turns a path and a width function from the subclass into one strip of triangles. JointsOf drops
 * points that lie too close and records directions and running distance, Draw sets the half
 * widths, and RungsOf cuts the band into rungs: start cap, corners, end cap. That order must hold,
 * since Draw joins each rung to the one before it with two triangles.
 */
#include "engine/render/renderers/RibbonRenderer.h"

#include <algorithm>

#include "engine/core/data/Register.h"

namespace engine {
namespace {

constexpr float kShortestSegment = 1e-4f;
/// In half widths: how far a sharp corner may reach.
constexpr float kLongestMiter = 1.5f;

/// A cut across the band.
struct Rung {
    Vec3 left;
    Vec3 right;
    float distance;
};

/// A point of the path with the directions in which it is reached and left.
struct Joint {
    Vec3 position;
    Vec3 in;
    Vec3 out;
    float distance = 0.f;
    float halfWidth = 0.f;
};

std::vector<Joint> JointsOf(const std::vector<Vec3>& path) {
    std::vector<Joint> joints;
    for (const Vec3& point : path) {
        if (joints.empty()) {
            joints.push_back({point, kUp, kUp});
            continue;
        }
        const float length = glm::distance(joints.back().position, point);
        // Measured from the last point kept, so tiny steps add up until they count. The negated
        // test also drops a NaN length.
        if (!(length > kShortestSegment)) continue;
        const Vec3 direction = (point - joints.back().position) / length;
        joints.back().out = direction;
        joints.push_back({point, direction, direction, joints.back().distance + length});
    }
    // The first joint has no way in; with both directions equal it is cut straight across, as the
    // last one is.
    if (!joints.empty()) joints.front().in = joints.front().out;
    return joints;
}

class RungBuilder {
public:
    explicit RungBuilder(Vec3 viewDirection) : mView_(viewDirection) {}

    void AddCorner(const Joint& joint, int roundVertices) {
        const Vec3 before = LeftOf(joint.in);
        const Vec3 after = LeftOf(joint.out);
        const Vec3 middle = Normalized(before + after);
        // Lengthens the cut so that the band keeps its width round the bend: a right angle gives 1
        // / 0.707 = 1.41 half widths. Sharper turns stop at 1.5.
        const Vec3 miter = middle * (joint.halfWidth / std::max(glm::dot(middle, after), 1.f / kLongestMiter));
        if (roundVertices <= 0 || before == after) {
            rungs.push_back({joint.position + miter, joint.position - miter, joint.distance});
            return;
        }
        // The inner edge stays at the miter point while the outer one sweeps an arc; one round
        // vertex gives three rungs.
        const bool turnsLeft = glm::dot(joint.out, before) > 0.f;
        for (int i = 0; i <= roundVertices + 1; ++i) {
            const Vec3 outer = Normalized(Lerp(before, after, i / (roundVertices + 1.f))) * joint.halfWidth;
            rungs.push_back({joint.position + (turnsLeft ? miter : outer), joint.position - (turnsLeft ? outer : miter),
                             joint.distance});
        }
    }

    /// A half circle: towards the path for the start (-1), away from it for the end (+1).
    void AddCap(const Joint& joint, int vertices, int side) {
        for (int i = 1; i <= vertices; ++i) {
            // Angle 0 is left to the joint's own rung. Two vertices give 90 and 45 degrees at the
            // start, 45 and 90 at the end, so the tip comes first or last.
            const float angle = kPi / 2.f * (side > 0 ? i : vertices + 1 - i) / vertices;
            const Vec3 center = joint.position + joint.out * (side * joint.halfWidth * std::sin(angle));
            const Vec3 left = LeftOf(joint.out) * (joint.halfWidth * std::cos(angle));
            rungs.push_back({center + left, center - left, joint.distance});
        }
    }

    std::vector<Rung> rungs;

private:
    // At right angles to both the view and the path, which turns the band's face to the viewer.
    Vec3 LeftOf(Vec3 direction) const { return Normalized(glm::cross(mView_, direction)); }

    Vec3 mView_;
};

std::vector<Rung> RungsOf(const std::vector<Joint>& joints, const RibbonRenderer& ribbon, Vec3 viewDirection) {
    RungBuilder builder(viewDirection);
    builder.AddCap(joints.front(), ribbon.capVertices, -1);
    for (const Joint& joint : joints) builder.AddCorner(joint, ribbon.cornerVertices);
    builder.AddCap(joints.back(), ribbon.capVertices, 1);
    // A plain return of a member would copy it.
    return std::move(builder.rungs);
}

}  // namespace

void RibbonRenderer::Draw(DrawList& list) {
    std::vector<Joint> joints = JointsOf(WorldPath());
    if (joints.size() < 2) return;
    const float length = joints.back().distance;
    // The length is above 0 here, as two joints lie more than kShortestSegment apart.
    for (Joint& joint : joints) joint.halfWidth = WidthAt(joint.distance / length) / 2.f;

    const Rect uv = sprite ? sprite->Uv() : Rect{0.f, 0.f, tiled ? length : 1.f, 1.f};
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    for (const Rung& rung : RungsOf(joints, *this, list.ViewDirection())) {
        const float along = rung.distance / length;
        const float u = uv.x + uv.width * along;
        const Color color = Lerp(startColor, endColor, along);
        const auto right = static_cast<uint32_t>(vertices.size());
        // Each rung adds its right vertex, then its left. The second rung starts at 2 and gives
        // the triangles 0, 1, 3 and 3, 2, 0.
        if (right > 0) indices.insert(indices.end(), {right - 2, right - 1, right + 1, right + 1, right, right - 2});
        vertices.push_back({rung.right, {u, uv.y}, color});
        vertices.push_back({rung.left, {u, uv.Max().y}, color});
    }
    Paint paint = MakePaint(MainTexture());
    paint.additive = additive;
    list.Add(vertices, indices, Mat4(1.f), paint);
}

std::optional<Bounds> RibbonRenderer::WorldBounds() const {
    // A width of 2 reaches 1.5: half of it, times the longest miter. The 0 keeps the reach from
    // going negative.
    const float reach = std::max({WidthAt(0.f), WidthAt(0.5f), WidthAt(1.f), 0.f}) / 2.f * kLongestMiter;
    Bounds bounds;
    for (const Vec3& point : WorldPath()) bounds.Include(point, reach);
    return bounds;
}

}  // namespace engine

REGISTER_CLASS(engine::RibbonRenderer, engine::Renderer, sprite, tiled, startColor, endColor, additive, cornerVertices,
               capVertices);
