/*
 * Follows an entering collider's relay to its Enemy and wakes that enemy if it is of the type that
 * waits for a zone; other colliders are ignored.
 */
#include "battle/enemies/arrival/ActiveEnemyZone.h"

#include "battle/bullets/hits/BeAttackTrigger.h"
#include "battle/enemies/Enemy.h"
#include "engine/core/data/Register.h"

void ActiveEnemyZone::OnTriggerEnter(Collider2D& other) {
    const auto relay = other.GetComponent<BeAttackTrigger>();
    const Handle<Enemy> enemy = relay ? relay->mTaget_.As<Enemy>() : nullptr;
    if (enemy && enemy->mEnemyActiveType_ == Enemy::eActiveZone) enemy->ActiveEnemyByActiveZone(this);
}

REGISTER_CLASS(ActiveEnemyZone, Component);
