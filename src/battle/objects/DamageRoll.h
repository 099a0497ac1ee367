#pragma once

#include <optional>

class AttackerAndAttackable;
class BattleObject;

/// What one hit comes to once its dice are thrown, before the target dodges or shields it.
struct DamageRoll {
    /// Nothing when the attacker's multiplier cancels the hit.
    static std::optional<DamageRoll> Of(AttackerAndAttackable& attacker, BattleObject& target);

    int damage = 0;
    bool critical = false;
    bool oneKill = false;
    /// False for an outright kill, which skips the dodge roll along with the multipliers.
    bool dodgeable = true;
};
