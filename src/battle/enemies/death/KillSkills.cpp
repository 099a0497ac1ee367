/*
 * Answers a kill with area blasts and timed bonuses. The plane's attack value feeds the blasts,
 * whose reach and damage grow with the held skill and with equipment. Timed bonuses merge two
 * sources of equipment values into one pair and hand it to the current player. Both entry points
 * ask for the plane first and leave without one.
 */
#include "battle/enemies/death/KillSkills.h"

#include "battle/objects/AreaHit.h"
#include "battle/objects/BattleFacts.h"
#include "battle/objects/BattleObject.h"
#include "battle/objects/PooledEffect.h"
#include "battle/player/Player.h"
#include "data/skills/StageSkill.h"
#include "game/Facets.h"
#include "game/state/battle/HeldSkills.h"
#include "game/state/stats/BuffRecords.h"
#include "game/state/stats/EquipmentBonuses.h"

namespace {

struct ShockWave {
    StageSkillType skill;
    int buff;
    std::string_view effect;
};
constexpr ShockWave kShockWaves[] = {
    {StageSkillType::eMonsterDeadForce, BufType::eNone, "Fx_ShockWave_Fire"},
    {StageSkillType::eMonsterDeadFrozen, BufType::eIce, "Fx_ShockWave_Ice"},
    {StageSkillType::eMonsterDeadStorm, BufType::eElectric, "Fx_ShockWave_Ele"},
};
constexpr float kUnitsPerRadius = 0.0039f;
/// The radius of the effects at scale 1.
constexpr float kEffectRadius = 0.78f;

// Turns a bonus in percent into a share: 20 becomes 0.2.
float EquipmentShare(StageSkillType skill, ExtraSkillType bonus) {
    return static_cast<float>(Running<EquipmentBonuses>().GetSkillAdditionVal(skill, bonus)) * 0.01f;
}

void Release(const ShockWave& wave, StageSkill& skill, Vec3 position, float planeAttack) {
    // The two percentages add up, so a skill value of 100 and an equipment bonus of 20 give a
    // reach of 1.2. With a linked radius of 200 the blast then has the radius 200 * 0.0039 * 1.2 =
    // 0.936.
    const float reach = EquipmentShare(wave.skill, ExtraSkillType::eExtra_SkillEffectRange) +
                        static_cast<float>(skill.mValue_()) * 0.01f;
    const float radius = static_cast<float>(skill.mLinkedEffectRadius_) * kUnitsPerRadius * reach;

    const Handle<AttackerAndAttackable> blast = AreaHit::FreshAttacker();
    // The linked value is in per mille of the plane's attack: 500 at an attack of 1000, with a
    // hurt bonus of 20 percent, makes 1.2 * 0.5 * 1000 = 600.
    blast->SetAttackValue((EquipmentShare(wave.skill, ExtraSkillType::eExtra_SkillHurt) + 1.f) *
                          (static_cast<float>(skill.mLinkedValue2_) * 0.001f * planeAttack));
    if (wave.buff != BufType::eNone) {
        BufCreator creator = BuffRecords::CreateBufCreatorFrom(wave.buff, skill);
        // The change value is a factor on the plane's attack. It is worked out before the creator
        // is handed to the blast, so the buff's strength is set by the attack at the time of the
        // kill.
        creator.mAttackValue_ = creator.mAttackChangeValue_ * planeAttack;
        blast->AddBufCreatorByType(creator);
    }
    AreaHit::OfEnemies(position, radius).Strike(*blast);

    const auto effect = PooledEffect::Place(PooledEffect::Prototype(wave.effect), position + PooledEffect::kInFront);
    // Scales the picture to the area that was struck: 0.936 / 0.78 = 1.2. The strike is already
    // done, so a missing effect costs no damage.
    if (effect) effect->SetLocalScale(Vec3(radius / kEffectRadius));
}

/// Seconds and strength. With both bonuses, the longer time holds and the strengths add up.
std::optional<std::pair<int, float>> TimedBonus(ExtraSkillType inPercent, ExtraSkillType inPerMille) {
    const auto gear = BattleFacts::BonusPair(inPercent);
    const auto crystal = BattleFacts::BonusPair(inPerMille);
    if (!gear && !crystal) return std::nullopt;
    // A source that is missing counts as 0 seconds and 0 strength, which leaves the other one
    // unchanged.
    const auto [gearSeconds, percent] = gear.value_or(std::pair(0, 0));
    const auto [crystalSeconds, perMille] = crystal.value_or(std::pair(0, 0));
    // For example, 5 seconds with 10 percent and 8 seconds with 50 per mille give 8 seconds and
    // 0.1 + 0.05 = 0.15.
    return std::pair(std::max(gearSeconds, crystalSeconds),
                     static_cast<float>(percent) * 0.01f + static_cast<float>(perMille) * 0.001f);
}

}  // namespace

void KillSkills::DoCheckStageSkillLogic(Vec3 position) {
    const Handle<BattleObject> plane = BattleFacts::Plane();
    if (!plane) return;
    for (const ShockWave& wave : kShockWaves) {
        // Every held skill of the table releases its own wave, so one kill can set off several at
        // the same spot.
        if (const auto skill = Running<HeldSkills>().GetGettedStageSkillByType(wave.skill)) {
            Release(wave, *skill, position, plane->GetAttackValue());
        }
    }
}

void KillSkills::StartTimedBonuses() {
    using enum ExtraSkillType;
    if (!BattleFacts::Plane()) return;
    if (const auto attack = TimedBonus(eExtraRiseAtkAfterKillEnemy, eExtraCrystalAtkUpByKillEnemy)) {
        Player::Current()->SetLimitTimeAtkUpAfterKillEnemy(*attack);
    }
    if (const auto critical = TimedBonus(eExtraRiseCritAfterKillEnemy, eExtraCrystalCritUpByKillEnemy)) {
        Player::Current()->SetLimitTimeCritUpAfterKillEnemy(*critical);
    }
}
