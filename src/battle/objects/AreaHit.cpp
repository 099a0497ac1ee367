/*
 * Queries the physics world once, on construction, and keeps the targets behind the colliders
 * found, so that Strike can hit them later without asking again.
 */
#include "battle/objects/AreaHit.h"

#include "battle/bullets/BattleLayer.h"
#include "battle/bullets/hits/AttackerAndAttackable.h"
#include "battle/bullets/hits/BeAttackTrigger.h"
#include "engine/physics/Physics2D.h"
#include "game/flow/registries/SceneRegistry.h"

AreaHit::AreaHit(Vec2 center, float radius, LayerBits layers, int mostColliders) {
    // The size is the limit on colliders, not on targets: of 20 found, 5 without a usable relay
    // leave 15 targets.
    std::vector<Handle<Collider2D>> found(mostColliders);
    const int count = Physics2D::OverlapCircle(center, radius, layers, found);
    for (const Handle<Collider2D>& collider : std::span(found).first(count)) {
        const auto relay = collider->GetComponent<BeAttackTrigger>();
        if (relay && relay->mTaget_) mTargets_.push_back(relay->mTaget_);
    }
}

AreaHit AreaHit::OfEnemies(Vec2 center, float radius) {
    return {center, radius, MaskOf(CollisionLayer::eEnemy)};
}

// Every call resets the attacker, so set it up after this and finish with it before the next call.
Handle<AttackerAndAttackable> AreaHit::FreshAttacker() {
    const Handle<AttackerAndAttackable> attacker = Manager<SceneRegistry>().GetDynamicAttackerAndAttackable();
    attacker->Reset();
    return attacker;
}

void AreaHit::Strike(AttackerAndAttackable& attacker) const {
    for (const Handle<AttackerAndAttackable>& target : mTargets_) {
        // Checked again here, since an earlier hit may have removed a later target.
        if (target) target->DoBeAttackLogic(&attacker);
    }
}
