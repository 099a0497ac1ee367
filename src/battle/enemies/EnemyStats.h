#pragma once

#include <optional>

/// The hit points and attack with which an enemy enters the battle.
struct EnemyStats {
    int hp = 0;
    float attack = 0.f;
};

/// Everything that makes an enemy stronger or weaker than its row.
struct EnemyScaling {
    struct Percents {
        int hp = 100;
        int attack = 100;
    };

    static EnemyScaling OfBattle(bool isBoss);
    /// A value that leaves the 32-bit range stays at its top, whatever would lower it afterwards.
    EnemyStats Apply(int baseHp, int baseAttack) const;

    float hpRise = 0.f;
    float attackRise = 0.f;
    /// In a chase, the furthest stage that the player has reached.
    int chaseStage = 0;
    std::optional<Percents> stage;
    Percents own;
    bool paidEasier = false;
    /// Signed percentages: from the rival in a duel, and from the honor road's events.
    float rivalHp = 0.f;
    std::optional<float> rivalAttack;
    int honorHp = 0;
    int honorAttack = 0;
};
