/*
 * Hooks a partner's death to that of its own enemy, once, at the start.
 */
#include "battle/enemies/death/EnemyLinkDead.h"

#include "battle/enemies/Enemy.h"
#include "engine/core/data/Register.h"

void EnemyLinkDead::OnStart() {
    const Handle<Enemy> own = GetComponent<Enemy>();
    if (!own || !mLinkedEnemy_) return;
    own->OnDead.Add([partner = mLinkedEnemy_](Handle<Node>) {
        // The test leaves a partner already at 0 alone, which matters when two enemies are linked
        // to each other.
        if (partner && partner->GetHp() > 0) partner->SetHp(0);
    });
}

REGISTER_CLASS(EnemyLinkDead, Component, mLinkedEnemy_);
