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
constexpr float kTrialInterval = 0.5f;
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

float WeaponFactor(const WeaponGoodData* weapon) {
    if (!weapon || weapon->mFinalDmgPercentVal_.empty()) return 1.f;
    const auto& percents = weapon->mFinalDmgPercentVal_;
    return percents[std::min<size_t>(Level(ePlayerWeaponUpgrand), percents.size() - 1)] * 0.01f;
}

float OneKillPercentOfSkill() {
    return perks::BoostFactor(ePlayerOneHitKill, eExtra_SkillChance) * Value(ePlayerOneHitKill);
}

float HasteOf(float percent) {
    return percent < 100.f ? percent * 0.01f : kGreatestSkillHaste;
}

}  // namespace

FireNumbers::FireNumbers(Player& plane) {
    WorkOutWounds(plane);
    const auto [healthyFrom, bonus] = perks::ExtraPair(eExtraRiseADWithHigherBlood);
    if (healthyFrom >= 1 && bonus >= 1 && plane.HpPercent() >= healthyFrom) mHealthyBonus_ = bonus;

    extraVolleys = Level(ePlayerQuickShot);
    sideInterval = IntervalFactor(plane);
    const int eventHaste = plane.HonorRoadPercent(HonorRoadEventType::eAttackSpeed);
    mainInterval = std::max(sideInterval - sideInterval * eventHaste * 0.01f, kShortestInterval);
    skillHaste = SkillHaste();

    oneKillChance = (OneKillPercentOfSkill() + Extra(eExtraFullOfBlood)) * 0.01f;
    lowHpOneKillChance = Extra(eExtraSeckill) * 0.01f;

    WorkOutCrits(plane);
    WorkOutAttack(plane);
}

FireNumbers FireNumbers::InTrialField(const Player& plane) {
    FireNumbers numbers;
    numbers.WorkOutWounds(plane);
    numbers.extraVolleys = Level(ePlayerQuickShot);
    numbers.mainInterval = numbers.sideInterval =
        std::max(kTrialInterval * numbers.SkillIntervalFactor(plane), kShortestInterval);
    numbers.skillHaste = HasteOf(numbers.SkillHastePercent());
    numbers.oneKillChance = OneKillPercentOfSkill() * 0.01f;

    const float crit = (Value(ePlayerCriNormal) + Value(ePlayerCriLower)) * 0.01f;
    numbers.mainCritChance = numbers.sideCritChance = crit + plane.GetCritChanceValue();
    numbers.mainCritDamage = numbers.sideCritDamage = plane.GetCritAttackChangeValue() + 2 * crit;

    const float multiplier = numbers.SkillAttackMultiplier(plane);
    numbers.ShareOutAttack(plane.mPlayerBaseAttackValue_, multiplier, WeaponFactor(plane.mCurrentWeapon_.get()));
    numbers.forWingmen = {multiplier, numbers.mainInterval};
    return numbers;
}

void FireNumbers::WorkOutWounds(const Player& plane) {
    if (plane.mMaxHp_ > 0) mLostTenths_ = (plane.mMaxHp_ - plane.mHp_) * 10.f / plane.mMaxHp_;
    woundDodge = WoundBonus(ePlayerHpChangeEffectDodge, mLostTenths_) * 0.01f;
}

std::pair<float, float> FireNumbers::CoinChances() {
    const bool refinesGold = perks::SelectedPlane() == PlaneType::PlaneSage;
    return {Value(eAttackedDropCoin) * 0.01f, refinesGold ? Extra(eExtraSageDropGoldWhenHitEnemy) * 0.01f : 0.f};
}

void FireNumbers::SetCoinChances(AttackerAndAttackable& weapon) {
    const auto [ofSkill, ofPlane] = CoinChances();
    weapon.SetAttackedDropCoinChangeValue(ofSkill);
    weapon.SetAttackedDropCoinChangeValueOfSage(ofPlane);
}

float FireNumbers::IntervalFactor(const Player& plane) const {
    float factor = Running<PlayerStats>().GetPlayerBaseAtkSpeed() - mHealthyBonus_ * 0.01f;
    factor = std::max(factor - KillBonus(eExtraSpeedUpByKillEnemyPerWave), kShortestInterval);
    return std::max(factor * SkillIntervalFactor(plane) * (1.f - plane.mAdditionEmitSpeed_), kShortestInterval);
}

float FireNumbers::SkillIntervalFactor(const Player& plane) const {
    float factor = 1.f - plane.zoneAspRatio * 0.01f;
    for (const SpeedSkill& speed : kSpeedSkills) {
        if (const auto skill = perks::Skill(speed.type)) {
            factor *= std::pow(1.f - skill->mBaseVal_ * 0.01f, static_cast<float>(skill->mLv_));
        }
    }
    factor *= 1.f - WoundBonus(ePlayerHpChangeEffectAtkSpeed, mLostTenths_) * 0.01f;
    return factor;
}

float FireNumbers::SkillHaste() const {
    const int ofGear = Extra(eExtraSpeed) + perks::PlaneBonus(PlaneExtraABType::pabSpeed) +
                       Running<Roster>().GetPilotAttributeVal(PilotExtraABType::eSpeed);
    const float percent = SkillHastePercent() + Running<Talents>().GetTalentChangeVal(TalentType::eRiseSpeed) + ofGear +
                          0.1f * Extra(eExtraCrystalSpeedUp) + mHealthyBonus_ + SignatureSuitHaste();
    return HasteOf(percent);
}

float FireNumbers::SkillHastePercent() const {
    return Value(ePlayerAtkSpeedUpNormal) + Value(ePlayerAtkSpeedUpLower) +
           WoundBonus(ePlayerHpChangeEffectAtkSpeed, mLostTenths_);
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

float FireNumbers::SkillAttackMultiplier(const Player& plane) const {
    const float percent = plane.zoneAtkRatio + Value(ePlayerAtkUpNormal) + Value(ePlayerAtkUpLower) +
                          WoundBonus(ePlayerHpChangeEffectAtk, mLostTenths_) +
                          mLostTenths_ * Value(ePlane_HpChangeEffectAtk);
    return 1.f + percent * 0.01f;
}

float FireNumbers::AttackMultiplier(const Player& plane) const {
    float multiplier = SkillAttackMultiplier(plane) + plane.SkillAdditionAtkChangeValue +
                       plane.LTAtkUpAfterDropHpRatio + plane.LTAtkUpAfterDodgeRatio + plane.LTAtkUpAfterKillEnemyRatio;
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
    const float lent = Manager<PlaneSelection>().IsTutorialPlaneAttackUp ? kTutorialPlaneFactor : 1.f;
    ShareOutAttack(base, AttackMultiplier(plane),
                   WeaponFactor(perks::Worn<WeaponGoodData>(EquipGoodPos::eWeapon).get()) * lent);
}

void FireNumbers::ShareOutAttack(int base, float multiplier, float weaponFactor) {
    planeAttack = base * multiplier;

    float speedPenalty = 0.f;
    for (const SpeedSkill& speed : kSpeedSkills) speedPenalty += speed.penalty * Level(speed.type);
    const auto attackLess = [&](int penalty) {
        return (1.f - speedPenalty) * base * (multiplier - penalty * 0.01f) * weaponFactor;
    };
    mainAttack = attackLess(kQuickShotPenalty * extraVolleys);
    sideAttack = attackLess(kSideUpgradePenalty * Level(ePlayerSideWeaponUpgrand) + kQuickShotPenalty * extraVolleys);
}
