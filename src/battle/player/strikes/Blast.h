#pragma once

#include "battle/bullets/hits/Buffs.h"
#include "battle/objects/AreaHit.h"
#include "framework/Prelude.h"

/// A hit that no bullet carries, dealt through the battle's shared attacker. A hit can set off others that use that
/// attacker too, so it is armed anew for each target.
struct Blast {
    void Hit(AttackerAndAttackable& target) const;
    void HitEnemiesAround(Vec3 center, float radius, int mostColliders = AreaHit::kMaxColliders) const;

    float attack = 0.f;
    BufCreator buff;
    // The chances that it shakes coins loose.
    float coinChance = 0.f;
    float sageCoinChance = 0.f;
};
