/*
 * Retargets a homing bullet on each update while it is alive and its collide count is not 0. The
 * enemies around it are compared by squared distance, which gives the same order as the distance
 * itself. When no enemy qualifies, the bullet's target is left as it was.
 */
#include "battle/player/weapons/LeapingBolt.h"

#include <cfloat>
#include "battle/bullets/Aim.h"
#include "battle/bullets/normal/NormalBullet.h"
#include "engine/core/data/Register.h"

REGISTER_CLASS(LeapingBolt, Component);

void LeapingBolt::OnCreate() {
    mBullet_ = GetComponent<NormalBullet>();
}

void LeapingBolt::Update() {
    if (!mBullet_ || mBullet_->IsDead() || mBullet_->GetCollideTimer() == 0) return;
    const Vec3 position = GetNode().Position();
    const auto& struck = mBullet_->attackedObjects();

    float nearest = FLT_MAX;
    for (const Handle<Collider2D>& enemy : Aim::Around(position, Aim::kSearchRadius, MaskOf(CollisionLayer::eEnemy))) {
        const Handle<Node> node = enemy->GetNode();
        const float distance = SquaredLength(node->Position() - position);
        // With a struck enemy at squared distance 4 and fresh ones at 9 and 16, the one at 9 is
        // followed.
        if (distance >= nearest || std::ranges::find(struck, node) != struck.end()) continue;
        nearest = distance;
        mBullet_->SetFollowTransfrom(true, node);
    }
}
