#pragma once

#include "game/Facets.h"

/// A facet of GameRunningData: the fighting numbers of the player's plane. Each call works them out anew from the
/// equipment, the plane, the pilot and the talents.
class PlayerStats {
public:
    /// What the numbers of a battle need to know of the plane that flies in it.
    struct PlaneStatus {
        int hp = 0;
        int maxHp = 0;
        float baseAttack = 0.f;
        /// The honour road's events: the one that leaves a single hit point, and the one that adds or takes some.
        bool diesInOneHit = false;
        int eventHpPercent = 0;
    };

    int GetPlayerBaseAttackValue() const;
    int GetPlayerBaseMaxHp() const;
    /// A factor on the time between shots, so smaller is faster.
    float GetPlayerBaseAtkSpeed() const;
    // Fractions: 0.05 is 5 %.
    float GetPlayerBaseCriValue() const;
    float GetPlayerBaseCriDmgValue() const;
    float GetPlayerBaseDodgeValue() const;
    /// 1 for no rise, and as a percentage 100.
    float GetPlayerNormalLevelGoldRiseValue() const;
    int GetPlayerNormalLevelGoldRiseValueInt() const;

    /// The base with what this battle's mode, events, skills and deals do to it.
    int GetPlayerMaxHp() const;
    /// The part of that which does not depend on the mode.
    int MaxHpOf(const PlaneStatus& plane) const;
    /// What the two master options add.
    int GetMasterHp() const;
    int GetMasterAtk() const;
    int GetPlayerHpRecoverRisePercentInBattleScene() const;
    int RecoverRisePercentOf(const PlaneStatus& plane) const;
    /// A fraction, which includes the percentage above.
    float GetPlayerBaseDropRecoveryRiseValue() const;

    /// The whole fleet's, for the world boss.
    int GetAllUnLockPlayerBaseMaxHp() const;
    /// The attack that the player could muster, by which an expedition sets its difficulty.
    int GetPlayerMaxAtkInExpedition() const;
};
