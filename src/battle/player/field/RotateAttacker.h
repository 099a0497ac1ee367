#pragma once

#include "battle/bullets/hits/AttackerAndAttackable.h"
#include "engine/physics/Collider2D.h"

namespace engine {
class ParticleSystem;
}

/// A ball that circles the plane. It bursts on what it touches, and is back a moment later.
class RotateAttacker final : public AttackerAndAttackable, public TriggerListener {
public:
    Handle<Node> mBallOobj;
    Handle<ParticleSystem> mHideEffect;
    float mHideSec = 2.f;

private:
    void OnCreate() override;
    void Update() override;
    void OnTriggerEnter(Collider2D& other) override;

    Vec3 mEffectScale{1.f};
    /// It is away, and has been for so many seconds.
    bool mUpdateTag = false;
    float mHideInterval = 0.f;
};
