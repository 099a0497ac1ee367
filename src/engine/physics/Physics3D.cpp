/*
 * Answers ray and sphere queries by testing every enabled 3D collider in turn, with no sorting by
 * space beforehand. The layer is read from the node at the time of the query, so a change of layer
 * counts at once.
 */
#include "engine/physics/Physics3D.h"

#include "engine/physics/NearestHits.h"

namespace engine {
namespace {

bool IsOn(const Collider3D& collider, LayerBits layers) {
    return layers & MaskOfLayer(collider.GetNode().Layer());
}

}  // namespace

std::optional<RayHit> Physics3D::Raycast(const Ray& ray, float maxDistance, LayerBits layers) {
    RayHit hit;
    // With room for one, NearestHits keeps just the nearest, and the earlier of equals.
    if (Raycast(ray, maxDistance, layers, {&hit, 1}) == 0) return std::nullopt;
    return hit;
}

int Physics3D::Raycast(const Ray& ray, float maxDistance, LayerBits layers, std::span<RayHit> hits) {
    NearestHits nearest(hits);
    for (const Handle<Collider3D>& collider : *sColliders_) {
        if (!IsOn(*collider, layers)) continue;
        if (const auto hit = collider->Raycast(ray, maxDistance)) nearest.Offer(*hit);
    }
    return nearest.Count();
}

int Physics3D::OverlapSphere(Vec3 center, float radius, LayerBits layers, std::span<Handle<Collider3D>> found) {
    size_t count = 0;
    for (const Handle<Collider3D>& collider : *sColliders_) {
        // Tested before the write, so an empty buffer is never written to.
        if (count == found.size()) break;
        // A centre inside the box is its own closest point, at distance 0, and so counts even with
        // a radius of 0.
        if (IsOn(*collider, layers) && glm::distance(collider->ClosestPoint(center), center) <= radius) {
            found[count++] = collider;
        }
    }
    return static_cast<int>(count);
}

}  // namespace engine
