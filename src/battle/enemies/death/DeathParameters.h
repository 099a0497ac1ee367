#pragma once

#include "framework/Prelude.h"

struct DeathShake {
    float mDuration_ = 0.4f;
    Vec3 mShakePositionOffset_{0.01f};
    float mShakeRotationStrength_ = 0.1f;
};

/// On an enemy whose death shakes the camera in its own way.
class EnemyDeadShakeControl final : public Component, public DeathShake {};

/// On or below an enemy whose falling wreck must stop short of the ground.
class EnemyFallOffZPosAdjust final : public Component {
public:
    float m_PosZAdjust_ = 0.f;
};
