#pragma once

#include <span>

#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerTable.h"

namespace engine {

struct RayHit2D : Touch2D {
    Handle<Collider2D> collider;
};

/// Asks about the running 2D colliders, where their nodes are at this moment. Each query fills the caller's buffer as
/// far as it reaches, returns the number of entries, and allocates nothing.
class Physics2D {
public:
    /// By layer, and within a layer by the time on it, longest first.
    static int OverlapCircle(Vec2 center, float radius, LayerBits layers, std::span<Handle<Collider2D>> found);
    static int OverlapPoint(Vec2 point, LayerBits layers, std::span<Handle<Collider2D>> found) {
        return OverlapCircle(point, 0.f, layers, found);
    }

    /// One hit for each collider, nearest first. What the cast starts in is hit at distance 0.
    static int CircleCast(Vec2 origin, float radius, Vec2 direction, float maxDistance, LayerBits layers,
                          std::span<RayHit2D> hits);
    static int Raycast(Vec2 origin, Vec2 direction, float maxDistance, LayerBits layers, std::span<RayHit2D> hits) {
        return CircleCast(origin, 0.f, direction, maxDistance, layers, hits);
    }
};

}  // namespace engine
