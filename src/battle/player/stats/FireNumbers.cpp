#include "battle/player/stats/FireNumbers.h"

#include "battle/player/Player.h"
#include "battle/player/stats/Perks.h"
#include "data/activities/HonorRoadEventData.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/WeaponGoodData.h"
#include "data/skills/StageSkill.h"
#include "game/flow/score/BattleScore.h"
#include "game/session/PlaneSelection.h"
#include "game/state/Roster.h"
#include "game/state/Talents.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/stats/PlayerStats.h"

using enum ExtraSkillType;
using enum StageSkillType;
using perks::Extra;
using perks::Level;
using perks::Value;

namespace {

constexpr float kShortestInterval = 0.05f;
constexpr float kGreatestSkillHaste = 0.95f;
constexpr float kTutorialPlaneFactor = 1.6f;

// More shots are weaker shots. Percentages of the base attack, for each level.
constexpr int kQuickShotPenalty = 15;
constexpr int kSideUpgradePenalty = 10;

/// A skill that shortens the time between shots, at the cost of a fraction of their strength for each level.
struct SpeedSkill {
    StageSkillType type;
    float penalty;
};
constexpr SpeedSkill kSpeedSkills[] = {{ePlayerAtkSpeedUpNormal, 0.1f}, {ePlayerAtkSpeedUpLower, 0.05f}};

/// The percentage that a skill gives for the plane's wounds.
float WoundBonus(StageSkillType type, float lostTenths) {
    return lostTenths * (1.f + perks::Boost(type, eExtra_SkillEffectEnhance) * 0.01f) * Value(type);
}

/// The fraction that an extra skill gives for the kills of this wave.
float KillBonus(ExtraSkillType type) {
    return std::max(Extra(type), 0) * Manager<BattleScore>().KillEnemyCountInWave() * 0.01f;
}

int SignatureSuitHaste() {
    switch (perks::SelectedPlane()) {
        using enum PlaneType;
        case PlaneGrey:
            return Extra(eExtraGreyADRise);
        case PlaneDarkblade:
            return Extra(eExtraDarkADRise);
        case PlaneLightWing:
            return Extra(eExtraLightWingADRise);
        case PlaneSage:
            return Extra(eExtraSageADRise);
        case PlaneMagicMirror:
            return Extra(eExtraMirrorADRise);
        default:
            return 0;
    }
}

float WeaponFactor() {
    float factor = 1.f;
    const auto weapon = perks::Worn<WeaponGoodData>(EquipGoodPos::eWeapon);
    if (weapon && !weapon->mFinalDmgPercentVal_.empty()) {
        const auto& percents = weapon->mFinalDmgPercentVal_;
        factor = percents[std::min<size_t>(Level(ePlayerWeaponUpgrand), percents.size() - 1)] * 0.01f;
    }
    return Manager<PlaneSelection>().IsTutorialPlaneAttackUp ? factor * kTutorialPlaneFactor : factor;
}

}  // namespace

FireNumbers::FireNumbers(Player& plane) {
    if (plane.mMaxHp_ > 0) mLostTenths_ = (plane.mMaxHp_ - plane.mHp_) * 10.f / plane.mMaxHp_;
    const auto [healthyFrom, bonus] = perks::ExtraPair(eExtraRiseADWithHigherBlood);
    if (healthyFrom >= 1 && bonus >= 1 && plane.HpPercent() >= healthyFrom) mHealthyBonus_ = bonus;

    extraVolleys = Level(ePlayerQuickShot);
    sideInterval = IntervalFactor(plane);
    const int eventHaste = plane.HonorRoadPercent(HonorRoadEventType::eAttackSpeed);
    mainInterval = std::max(sideInterval - sideInterval * eventHaste * 0.01f, kShortestInterval);
    skillHaste = SkillHaste();
    woundDodge = WoundBonus(ePlayerHpChangeEffectDodge, mLostTenths_) * 0.01f;

    const float skillOneKill =
        (1.f + perks::Boost(ePlayerOneHitKill, eExtra_SkillChance) * 0.01f) * Value(ePlayerOneHitKill);
    oneKillChance = (skillOneKill + Extra(eExtraFullOfBlood)) * 0.01f;
    lowHpOneKillChance = Extra(eExtraSeckill) * 0.01f;

    WorkOutCrits(plane);
    WorkOutAttack(plane);
}

void FireNumbers::SetCoinChances(AttackerAndAttackable& weapon) {
    const bool refinesGold = perks::SelectedPlane() == PlaneType::PlaneSage;
    weapon.SetAttackedDropCoinChangeValue(Value(eAttackedDropCoin) * 0.01f);
    weapon.SetAttackedDropCoinChangeValueOfSage(refinesGold ? Extra(eExtraSageDropGoldWhenHitEnemy) * 0.01f : 0.f);
}

float FireNumbers::IntervalFactor(const Player& plane) const {
    float factor = Running<PlayerStats>().GetPlayerBaseAtkSpeed() - mHealthyBonus_ * 0.01f;
    factor = std::max(factor - KillBonus(eExtraSpeedUpByKillEnemyPerWave), kShortestInterval);
    factor *= 1.f - plane.zoneAspRatio * 0.01f;
    for (const SpeedSkill& speed : kSpeedSkills) {
        if (const auto skill = perks::Skill(speed.type)) {
            factor *= std::pow(1.f - skill->mBaseVal_ * 0.01f, static_cast<float>(skill->mLv_));
        }
    }
    factor *= 1.f - WoundBonus(ePlayerHpChangeEffectAtkSpeed, mLostTenths_) * 0.01f;
    return std::max(factor * (1.f - plane.mAdditionEmitSpeed_), kShortestInterval);
}

float FireNumbers::SkillHaste() const {
    const int ofGear = Extra(eExtraSpeed) + perks::PlaneBonus(PlaneExtraABType::pabSpeed) +
                       Running<Roster>().GetPilotAttributeVal(PilotExtraABType::eSpeed);
    const float percent = Value(ePlayerAtkSpeedUpNormal) + Value(ePlayerAtkSpeedUpLower) +
                          WoundBonus(ePlayerHpChangeEffectAtkSpeed, mLostTenths_) +
                          Running<Talents>().GetTalentChangeVal(TalentType::eRiseSpeed) + ofGear +
                          0.1f * Extra(eExtraCrystalSpeedUp) + mHealthyBonus_ + SignatureSuitHaste();
    return percent < 100.f ? percent * 0.01f : kGreatestSkillHaste;
}

void FireNumbers::WorkOutCrits(Player& plane) {
    const int percent = Value(ePlayerCriNormal) + Value(ePlayerCriLower) +
                        plane.HonorRoadPercent(HonorRoadEventType::eCritRate) + mHealthyBonus_;
    sideCritChance = percent * 0.01f + plane.GetCritChanceValue();
    mainCritChance = plane.LTCritAfterDodgeTime > 0.f ? 1.f : sideCritChance + plane.LTCritUpKillEnemyRatio;

    const int mainPercent = percent + plane.HonorRoadPercent(HonorRoadEventType::eCritDamage);
    sideCritDamage = plane.GetCritAttackChangeValue() + 2 * percent * 0.01f;
    mainCritDamage = plane.GetCritAttackChangeValue() + 2 * mainPercent * 0.01f;
}

float FireNumbers::AttackMultiplier(const Player& plane) const {
    const float percent = plane.zoneAtkRatio + Value(ePlayerAtkUpNormal) + Value(ePlayerAtkUpLower) +
                          WoundBonus(ePlayerHpChangeEffectAtk, mLostTenths_) +
                          mLostTenths_ * Value(ePlane_HpChangeEffectAtk);
    float multiplier = 1.f + percent * 0.01f + plane.SkillAdditionAtkChangeValue + plane.LTAtkUpAfterDropHpRatio +
                       plane.LTAtkUpAfterDodgeRatio + plane.LTAtkUpAfterKillEnemyRatio;
    for (const EquipGoodPos slot : {EquipGoodPos::eLeftWingman, EquipGoodPos::eRightWingman}) {
        if (perks::Worn(slot)) multiplier += Extra(eExtraATKRisePerWingman) * 0.01f * (Level(eWingmanUpgrand) + 1);
    }
    return multiplier + mHealthyBonus_ * 0.01f + KillBonus(eExtraAtkUpByKillEnemyPerWave);
}

void FireNumbers::WorkOutAttack(const Player& plane) {
    int base = plane.mPlayerBaseAttackValue_;
    if (Running<BattleTally>().mMasterOption_ == BattleTally::kMasterAttack) {
        base += Running<PlayerStats>().GetMasterAtk();
    }
    const float multiplier = AttackMultiplier(plane);
    planeAttack = base * multiplier;

    float speedPenalty = 0.f;
    for (const SpeedSkill& speed : kSpeedSkills) speedPenalty += speed.penalty * Level(speed.type);
    const float weaponFactor = WeaponFactor();
    const auto attackLess = [&](int penalty) {
        return (1.f - speedPenalty) * base * (multiplier - penalty * 0.01f) * weaponFactor;
    };
    mainAttack = attackLess(kQuickShotPenalty * extraVolleys);
    sideAttack = attackLess(kSideUpgradePenalty * Level(ePlayerSideWeaponUpgrand) + kQuickShotPenalty * extraVolleys);
}
