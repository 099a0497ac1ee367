#pragma once

#include "battle/bullets/hits/AttackerAndAttackable.h"
#include "battle/player/shields/ShieldLook.h"
#include "engine/animation/Ease.h"
#include "engine/physics/Collider2D.h"

namespace engine {
class AudioClip;
class SpriteRenderer;
}  // namespace engine
class ParticleSystemExtend;

/// Turns the enemies' bullets that touch it into the plane's. The plane runs its cycle.
class ReboundShield final : public AttackerAndAttackable, public ShieldLook {
public:
    enum class ReboundState { eClose, eHold, eExplode, eHoldAlways };

    void SetState(ReboundState state);
    /// Shows on the ring that `fTime` of `tTime` has passed.
    void SetPercent(float fTime, float tTime);
    void DoBeAttackLogic(Handle<AttackerAndAttackable> atkObj) override;

    /// It wobbles as it turns a bullet.
    bool mShowBounceEffect_ = true;
    /// Tells of the burst's end, until which it still turns bullets.
    Handle<ParticleSystemExtend> mPS_Extend_;
    std::shared_ptr<AudioClip> mSound_ShieldShow_, mSound_ShieldTimeOut_, mSound_ReboundBullet_;
    Handle<SpriteRenderer> mCircleBar_, mCircleFill_;

private:
    void OnCreate() override;
    void SetRingAlpha(float bar, float fill);
    void GrowFrom(float scale, Ease ease);

    Handle<Collider2D> mCollider_;
};
