#pragma once

#include "battle/bullets/hits/BeAttackTrigger.h"
#include "engine/physics/Collider2D.h"

class NormalBullet;

/// A field that swallows bullets and adds up their damage. It is a relay too, since a bullet that hears of the
/// contact first would be spent before the field hears of it.
class AbsorbBulletsTrigger final : public BeAttackTrigger, public TriggerListener {
public:
    void Reset() { mAbsorbDmg = 0; }
    int GetAbsorbDmg() const { return mAbsorbDmg; }
    void BeAttack(Handle<AttackerAndAttackable> data) override;

    int mAbsorbDmg = 0;

private:
    void OnTriggerEnter(Collider2D& other) override;
    void Swallow(Handle<NormalBullet> bullet);
};
