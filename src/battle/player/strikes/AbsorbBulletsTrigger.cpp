/*
 * Takes bullets in by two routes, as the target of a hit and as a physics trigger, and both end in
 * Swallow, which adds up the damage. An attacker that is not a NormalBullet is ignored.
 */
#include "battle/player/strikes/AbsorbBulletsTrigger.h"

#include "battle/bullets/normal/NormalBullet.h"
#include "engine/core/data/Register.h"

REGISTER_CLASS(AbsorbBulletsTrigger, BeAttackTrigger);

void AbsorbBulletsTrigger::BeAttack(Handle<AttackerAndAttackable> data) {
    const auto bullet = data.As<NormalBullet>();
    if (!bullet) return;
    // Swallowed, not spent: it must not burst.
    bullet->SetCollideTimer(bullet->GetCollideTimer() - 1);
    Swallow(bullet);
}

void AbsorbBulletsTrigger::OnTriggerEnter(Collider2D& other) {
    const auto own = other.GetComponent<NormalBullet>();
    const Handle<Node> parent = other.GetNode().Parent();
    // The collider may sit on a child of the bullet, so one level up is searched too. Swallow
    // ignores an empty result.
    Swallow(own || !parent ? own : parent->GetComponent<NormalBullet>());
}

void AbsorbBulletsTrigger::Swallow(Handle<NormalBullet> bullet) {
    // An inactive bullet has been put away already and must not add its damage again.
    if (!bullet || !bullet->GetNode().IsActive()) return;
    // Rounded up for each bullet, so 2.1 counts as 3.
    mAbsorbDmg += CeilToInt(bullet->GetAttackValue());
    if (bullet->mColliderCom_) bullet->mColliderCom_->SetEnabled(false);
    bullet->ReturnToPool();
}
