/*
 * Works out an enemy's starting HP and attack. OfBattle collects the modifiers in force from the
 * wave, the stage, the rival and the honor road; Apply adds the rises into one factor for HP and
 * one for attack, then ScaleHp and ScaleAttack put the percentages on one after another.
 */
#include "battle/enemies/EnemyStats.h"

#include "battle/objects/BattleFacts.h"
#include "data/stages/StageData.h"
#include "game/flow/CurrentBattle.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/WaveValues.h"

namespace {

constexpr float kIntRange = 2147483648.f;
constexpr int kFirstChaseStage = 4;
constexpr float kPaidHpFactor = 0.9f;

bool Overflows(float value) {
    return std::abs(value) >= kIntRange;
}

int ScaleHp(const EnemyScaling& by, float raised) {
    if (Overflows(raised)) return INT32_MAX;
    int hp = ToInt(raised);
    // From 1000, a stage of 150, an own value of 80, the paid factor and a rival of 10 give 1500,
    // 1200, 1080 and 1188. HP becomes a whole number again after each step, so the order affects
    // the result.
    if (by.stage) hp = ToInt(static_cast<float>(hp) * static_cast<float>(by.stage->hp) / 100.f);
    hp = ToInt(static_cast<float>(hp) * static_cast<float>(by.own.hp) / 100.f);
    if (by.paidEasier) hp = ToInt(static_cast<float>(hp) * kPaidHpFactor);
    hp = ToInt((by.rivalHp * 0.01f + 1.f) * static_cast<float>(hp));
    return ToInt(static_cast<double>(hp) + ToInt(static_cast<float>(int64_t{hp} * by.honorHp) * 0.01f));
}

float ScaleAttack(const EnemyScaling& by, float raised, bool withStage) {
    if (Overflows(raised)) return kIntRange;
    float attack = std::trunc(raised);
    if (by.stage && withStage) attack = attack * static_cast<float>(by.stage->attack) / 100.f;
    attack = attack * static_cast<float>(by.own.attack) / 100.f;
    attack += attack * static_cast<float>(by.honorAttack) * 0.01f;
    // An empty rivalAttack keeps the fraction, while a present one cuts it off even at 0: 50.5
    // stays 50.5 or becomes 50.
    return by.rivalAttack ? std::trunc(attack * (*by.rivalAttack * 0.01f + 1.f)) : attack;
}

}  // namespace

EnemyScaling EnemyScaling::OfBattle(bool isBoss) {
    EnemyScaling scaling;
    scaling.hpRise = Running<WaveValues>().mStageEnemyHpRiseFactor_;
    scaling.attackRise = Running<WaveValues>().mStageEnemyAtkRiseFactor_;

    const CurrentBattle& battle = Manager<CurrentBattle>();
    if (const auto stage = battle.CurrentStage()) {
        const GameState state = battle.GetGameState();
        const bool playing = state == GameState::ePlaying || state == GameState::ePlayingNotControl;
        if (playing && stage->mIsChaseStage_) scaling.chaseStage = Running<PlayerProgress>().mAchieveStage_;
        scaling.stage = {stage->mEnemyGlobleHpChangePercent_, stage->mEnemyGlobleAtkChangePercent_};
    }
    scaling.paidEasier = BattleFacts::IsPaidEasier();
    scaling.rivalHp = BattleFacts::RivalSkill(InteractionSkill::IS_Type::eRiseEnemyHpByPercent).value_or(0.f);
    scaling.rivalAttack = BattleFacts::RivalSkill(InteractionSkill::IS_Type::eRiseEnemyAtkByPercent);
    if (isBoss) {
        scaling.honorHp = BattleFacts::HonorRoadPercent(HonorRoadEventType::eLeaderHp);
        scaling.honorAttack = BattleFacts::HonorRoadPercent(HonorRoadEventType::eLeaderAttack);
    }
    return scaling;
}

EnemyStats EnemyScaling::Apply(int baseHp, int baseAttack) const {
    float hpFactor = 1.f + hpRise;
    float attackFactor = 1.f + attackRise;
    if (chaseStage >= kFirstChaseStage) {
        const auto s = static_cast<float>(chaseStage);
        // The chase is added to the factor, not multiplied into it. At stage 10, HP gains 81 * 90
        // / 100 = 72.9 and attack 2.2, so without other rises they are 73.9 and 3.2 times the
        // base.
        hpFactor += (s - 1.f) * (s - 1.f) * (s + 80.f) / 100.f;
        attackFactor += s * s * 2.2f / 100.f;
    }
    const float hp = static_cast<float>(baseHp) * hpFactor;
    // HP that overflows also leaves the stage's percentage out of the attack.
    return {ScaleHp(*this, hp), ScaleAttack(*this, static_cast<float>(baseAttack) * attackFactor, !Overflows(hp))};
}
