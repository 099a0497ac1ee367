#pragma once

#include "engine/physics/LayerTable.h"
#include "framework/Prelude.h"

class AttackerAndAttackable;

/// Whatever can be hit within a circle, as it stood when this was made. Hitting one target may start further queries,
/// so the targets are kept here and not in the shared buffer.
class AreaHit {
public:
    static constexpr int kMaxColliders = 20;

    AreaHit(Vec2 center, float radius, LayerBits layers, int mostColliders = kMaxColliders);
    static AreaHit OfEnemies(Vec2 center, float radius);
    /// The battle's shared attacker, reset.
    static Handle<AttackerAndAttackable> FreshAttacker();

    /// A body is there once for each of its colliders.
    const std::vector<Handle<AttackerAndAttackable>>& Targets() const { return mTargets_; }
    void Strike(AttackerAndAttackable& attacker) const;

private:
    std::vector<Handle<AttackerAndAttackable>> mTargets_;
};
