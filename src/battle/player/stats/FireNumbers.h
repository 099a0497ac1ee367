#pragma once

#include <optional>
#include <utility>

class AttackerAndAttackable;
class Player;

/// What the plane's guns come to at one moment, from its skills, equipment, wounds and the stage's events.
struct FireNumbers {
    explicit FireNumbers(Player& plane);
    /// Those of the lent plane, on which only stage skills act.
    static FireNumbers InTrialField(const Player& plane);

    /// That a hit shakes coins loose: by the skill, and by the plane that refines gold.
    static std::pair<float, float> CoinChances();

    /// Gives a weapon the chances that its hits shake coins loose.
    static void SetCoinChances(AttackerAndAttackable& weapon);

    float planeAttack = 0.f;
    float mainAttack = 0.f;
    float sideAttack = 0.f;
    /// Volleys added to each wave.
    int extraVolleys = 0;
    // Factors on the time between waves.
    float mainInterval = 1.f;
    float sideInterval = 1.f;
    /// How much faster the weapons of skills work: a fraction below 1.
    float skillHaste = 0.f;

    // Fractions.
    float mainCritChance = 0.f;
    float sideCritChance = 0.f;
    float mainCritDamage = 0.f;
    float sideCritDamage = 0.f;
    float oneKillChance = 0.f;
    float lowHpOneKillChance = 0.f;
    /// What the plane's wounds add to its dodge chance.
    float woundDodge = 0.f;

    /// In the trial field the wingmen share the plane's factors on attack and on the time between waves.
    struct SharedFactors {
        float attack;
        float interval;
    };
    std::optional<SharedFactors> forWingmen;

private:
    FireNumbers() = default;

    void WorkOutWounds(const Player& plane);
    float SkillIntervalFactor(const Player& plane) const;
    float SkillAttackMultiplier(const Player& plane) const;
    float SkillHastePercent() const;
    void ShareOutAttack(int base, float multiplier, float weaponFactor);
    float IntervalFactor(const Player& plane) const;
    float AttackMultiplier(const Player& plane) const;
    float SkillHaste() const;
    void WorkOutAttack(const Player& plane);
    void WorkOutCrits(Player& plane);

    /// The lost share of the hit points, from 0 to 10.
    float mLostTenths_ = 0.f;
    /// The percentage that equipment adds while the plane is in good health.
    int mHealthyBonus_ = 0;
};
