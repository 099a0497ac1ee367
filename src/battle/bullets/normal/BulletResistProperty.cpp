/*
 * Turns the target's attack value into lost life time and kills the bullet once none is left.
 */
#include "battle/bullets/normal/BulletResistProperty.h"

#include "battle/bullets/normal/NormalBullet.h"
#include "engine/core/data/Register.h"

void BulletResistProperty::DoResistLogic(Handle<NormalBullet> nb, Handle<AttackerAndAttackable> target) {
    constexpr float kAttackPerSecondOfLife = 60.f;
    // An attack value of 30 costs half a second.
    nb->SetLiveTime(nb->GetLiveTime() - target->GetAttackValue() / kAttackPerSecondOfLife);
    if (nb->GetLiveTime() <= 0.f) {
        nb->SetDead(true, BulletDeadTriggerType::eCollision);
    } else {
        // Takes one contact back off the count.
        nb->SetCollideTimer(nb->GetCollideTimer() - 1);
    }
}

REGISTER_CLASS(BulletResistProperty, Component);
