/*
 * Registers the two death components with their tunable fields, the shake's coming from
 * DeathShake.
 */
#include "battle/enemies/death/DeathParameters.h"

#include "engine/core/data/Register.h"

REGISTER_CLASS(EnemyDeadShakeControl, Component, mDuration_, mShakePositionOffset_, mShakeRotationStrength_);
REGISTER_CLASS(EnemyFallOffZPosAdjust, Component, m_PosZAdjust_);
