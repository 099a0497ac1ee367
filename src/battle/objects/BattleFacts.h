#pragma once

#include <optional>
#include <utility>

#include "framework/Prelude.h"

class AttackerAndAttackable;
class BattleObject;
enum class ExtraSkillType;

/// What fighting bodies ask about the battle around them. Each has an answer even with no stage and no plane.
class BattleFacts {
public:
    static bool IsPvpStage();
    static bool IsBallStage();
    static bool IsWorldBossStage();
    static bool IsTrialField();
    static bool IsScrollMapStage();
    static bool IsBossMode();
    static bool IsHomelandMode();

    static Handle<BattleObject> Plane();
    static Handle<Node> Registered(const std::string& name);
    static bool ShowsDamageNumbers();
    /// From 0 to 99.
    static int OneKillRoll(AttackerAndAttackable& attacker);

    // What the player's equipment and skills add.
    static int Bonus(ExtraSkillType type);
    static std::optional<std::pair<int, int>> BonusPair(ExtraSkillType type);
    static bool HasMissileExplode();
    static float BuffEnhancePercent();
    static float ElementPercent();
    static float RandomBuffTimePercent();
};
