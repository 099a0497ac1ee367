/*
 * Answers circle and ray queries from the layer lists of TriggerWorld. VisitNear discards
 * colliders by their bounds, and the visitor of each query then makes the exact test and fills the
 * caller's buffer.
 */
#include "engine/physics/Physics2D.h"

#include <array>
#include <bit>

#include "engine/physics/NearestHits.h"
#include "engine/physics/TriggerWorld.h"

namespace engine {
namespace {

/// Visits the colliders whose bounds reach into the area, for as long as the visitor returns true.
template <class Visitor>
void VisitNear(const Bounds2D& area, LayerBits layers, Visitor visit) {
    const TriggerWorld& world = Use<TriggerWorld>();
    // Clears the lowest bit each time: 0b1010 visits layer 1, then layer 3.
    for (; layers; layers &= layers - 1) {
        for (Collider2D* collider : world.OnLayer(std::countr_zero(layers))) {
            // A slot is null once its collider has been unlisted, until the next step closes the
            // gap. A visitor that returns false ends the whole visit, not just this layer.
            if (collider && collider->Bounds().Overlaps(area) && !visit(*collider)) return;
        }
    }
}

}  // namespace

int Physics2D::OverlapCircle(Vec2 center, float radius, LayerBits layers, std::span<Handle<Collider2D>> found) {
    // The visitor writes before it compares the count, so it needs room for at least one.
    if (found.empty()) return 0;
    const Convex circle{{&center, 1}, radius};
    size_t count = 0;
    VisitNear(Bounds2D::Around(circle.points, radius), layers, [&](Collider2D& collider) {
        if (collider.Overlaps(circle)) found[count++] = collider;
        return count < found.size();
    });
    return static_cast<int>(count);
}

int Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float maxDistance, LayerBits layers,
                          std::span<RayHit2D> hits) {
    direction = Normalized(direction);
    // The box around both ends, widened by the radius, holds the whole path.
    const std::array ends{origin, origin + direction * maxDistance};
    NearestHits nearest(hits);
    VisitNear(Bounds2D::Around(ends, radius), layers, [&](Collider2D& collider) {
        const auto touch = collider.SweepAgainst(origin, radius, direction, maxDistance);
        if (touch) nearest.Offer({*touch, collider});
        return true;
    });
    return nearest.Count();
}

}  // namespace engine
