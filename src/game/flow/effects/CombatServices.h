#pragma once

#include "game/Facets.h"

class AttackerAndAttackable;

/// A facet of GameManager: small services for whatever deals or takes a hit.
class CombatServices {
public:
    void CreateGeneralLaserHitEffect(const Node& at);
    bool IsInCameraView(Vec3 position) const;

    /// From 0 to 99. It is 0 for the plane's own guns while a sure kill is owed to them, which uses that up.
    int GetOneKillRandomValue(const AttackerAndAttackable& attacker);
    /// Notes the plane's loss of HP, a negative number, under the running wave.
    void AddPlayerStatisticsDmg(float change);

    /// An emitter of the emitter list that attacks as `source` does. Nothing for an index that gives no asset.
    void CreateBulletEmitter(int index, Handle<AttackerAndAttackable> source, Vec3 position, bool forceDestroy);
};
