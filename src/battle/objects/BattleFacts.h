#pragma once

#include <optional>
#include <utility>

#include "battle/bullets/hits/Buffs.h"
#include "data/activities/HonorRoadEventData.h"
#include "data/skills/InteractionSkill.h"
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
    /// The player has paid for weaker enemies, in a mode that allows it.
    static bool IsPaidEasier();
    /// The strength of a trick that the rival is playing in a duel.
    static std::optional<float> RivalSkill(InteractionSkill::IS_Type type);
    /// Negative for a debuff, and 0 without the event.
    static int HonorRoadPercent(HonorRoadEventType type);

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
    /// One of each buff that the equipment can add to another.
    static std::vector<BufEffector> ExtraBuffs();
};
