/*
 * Finds colliders within a radius through the physics query, using a buffer shared across the
 * program. Nearest walks the result of Around at once, before another query can overwrite it.
 */
#include "battle/bullets/Aim.h"

#include "engine/physics/Physics2D.h"
#include "framework/helpers/GlobleUtil.h"
#include "framework/math/VectorExtension.h"

std::span<Handle<Collider2D>> Aim::Around(Vec2 center, float radius, LayerBits layers) {
    // In a crowd only the colliders that fit are seen, so Nearest chooses among at most 20.
    constexpr int kMaxFound = 20;
    // Somebody else may have grown the buffer.
    const auto buffer = GlobleUtil::GetGlobleCollider2DArray(kMaxFound).first(kMaxFound);
    return buffer.first(Physics2D::OverlapCircle(center, radius, layers, buffer));
}

Handle<Collider2D> Aim::Nearest(Vec3 position, float radius, LayerBits layers) {
    Handle<Collider2D> nearest;
    int best = INT32_MAX;
    for (const Handle<Collider2D>& collider : Around(Vec2(position), radius, layers)) {
        const float distance = VectorExtension::DistanceWithOutSqrt(position, collider->GetNode().Position());
        if (distance >= static_cast<float>(best)) continue;
        best = ToInt(distance);
        nearest = collider;
    }
    return nearest;
}
