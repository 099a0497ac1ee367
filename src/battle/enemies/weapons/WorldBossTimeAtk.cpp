/*
 * Multiplies the attack the boss had at the start by a factor that grows with the stage, once on
 * start and then after each interval.
 */
#include "battle/enemies/weapons/WorldBossTimeAtk.h"

#include "battle/enemies/Enemy.h"
#include "engine/core/data/Register.h"

void WorldBossTimeAtk::OnStart() {
    mBoss = GetComponent<Enemy>();
    if (!mBoss) return;
    mBossOriginAtk = mBoss->GetAttackValue();
    Raise();
}

void WorldBossTimeAtk::Update() {
    if (!mBoss) return;
    timeInterval += Time::Delta();
    if (timeInterval <= mTimeStage) return;
    timeInterval = 0.f;
    Raise();
}

void WorldBossTimeAtk::Raise() {
    const auto stage = static_cast<float>(mStage++);
    // Stage 1 gives about 1.03, stage 2 about 1.18 and stage 3 exactly 1.45, each times the
    // original attack, so raises do not compound.
    mBoss->SetAttackValue(mBossOriginAtk * (stage * stage * stage / (stage + 1.f) / 15.f + 1.f));
}

REGISTER_CLASS(WorldBossTimeAtk, Component, mStage, mTimeStage);
