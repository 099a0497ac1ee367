/*
 * Picks a target's position among the colliders in a circle, in one pass over what the physics
 * query wrote to a shared buffer.
 */
#include "battle/enemies/movement/TargetSearch.h"

#include "engine/core/data/Register.h"
#include "engine/physics/Physics2D.h"
#include "framework/helpers/GlobleUtil.h"

std::optional<Vec3> TargetSearch::Find(Vec3 from, float radius, LayerBits layers, SerchType type, int capacity) {
    const auto buffer = GlobleUtil::GetGlobleCollider2DArray(capacity);
    const bool nearest = type == SerchType::eNearest;
    std::optional<Vec3> chosen;
    auto best = static_cast<float>(nearest ? INT32_MAX : INT32_MIN);
    for (const Handle<Collider2D>& collider : buffer.first(Physics2D::OverlapCircle(from, radius, layers, buffer))) {
        const Vec3 position = collider->GetNode().Position();
        if (!nearest && type != SerchType::eFarthest) return position;
        const float distance = SquaredLength(position - from);
        if (nearest ? distance >= best : distance <= best) continue;
        // Cut to a whole number: after 4.9, a nearest search holds 4 and passes over 4.5, while a
        // farthest search would take 4.5 instead.
        best = std::trunc(distance);
        chosen = position;
    }
    return chosen;
}

REGISTER_ENUM(TargetSearch::SerchType, eDefault, eRandom, eQuick, eNearest, eFarthest);
