/*
 * Follows a straight flight by casting rays against the screen edges: each wall ends a leg,
 * mirrors the direction and becomes the start of the next cast with the length that is left. It
 * stops when a cast meets no new wall, when the length is used up or after the last cast.
 */
#include "battle/ai/actions/BouncePath.h"

#include "battle/bullets/BattleLayer.h"
#include "engine/physics/Physics2D.h"
#include "framework/helpers/GlobleUtil.h"

namespace {

constexpr int kMostCasts = 4;
constexpr int kHitBufferSize = 20;
/// How far before a wall it turns.
constexpr float kWallGap = 0.2f;
constexpr LayerBits kEdges = MaskOf(CollisionLayer::eScreenColliderL | CollisionLayer::eScreenColliderR |
                                    CollisionLayer::eScreenColliderT | CollisionLayer::eScreenColliderB);

int LayerOf(const RayHit2D& hit) {
    return hit.collider->GetNode().Layer();
}

}  // namespace

std::vector<BounceLeg> BouncePath(Vec2 from, Vec2 direction, float length) {
    std::vector<BounceLeg> legs;
    int lastLayer = -1;
    for (int cast = 0; cast < kMostCasts && length > 0.f; ++cast) {
        const auto buffer = GlobleUtil::GetGlobleRaycastHit2DArray(kHitBufferSize);
        const auto hits = buffer.first(Physics2D::Raycast(from, direction, length, kEdges, buffer));
        if (hits.empty()) {
            legs.push_back({from + direction * length, length});
            break;
        }
        // The cast starts beside the wall it last turned at, so hits on that layer are passed
        // over.
        const auto wall = std::ranges::find_if(hits, [&](const RayHit2D& hit) { return LayerOf(hit) != lastLayer; });
        if (wall == hits.end()) break;

        // With 10 left and a wall 6 away, the leg ends at 5.8 but counts as 6, and 4 remain. This
        // needs a direction of unit length.
        const float covered = glm::distance(from, wall->point);
        from = wall->point - direction * kWallGap;
        legs.push_back({from, covered});
        length -= covered;
        lastLayer = LayerOf(*wall);
        const bool isSide = lastLayer == BattleLayer::eScreenColliderL || lastLayer == BattleLayer::eScreenColliderR;
        direction *= isSide ? Vec2(-1.f, 1.f) : Vec2(1.f, -1.f);
    }
    return legs;
}
