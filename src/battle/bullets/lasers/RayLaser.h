#pragma once

#include <memory>

#include "battle/bullets/lasers/Laser.h"

class BeAttackTrigger;
class RayLaserAssert;

/// A beam with no collider: it grows until it meets something, and hits only that, once in an interval.
/// To whoever it hits, it counts as a bullet.
class RayLaser final : public Laser {
public:
    void InitBy(const RayLaserAssert& asset);
    void ResetBeam() override;
    /// A paused ray neither grows nor hits. Only an endless one also fades.
    void Pause() override;
    void Resume() override;

    float Length() const { return mLaserLength; }
    float LaserMoveSpeed() const;
    /// These two follow the emitter's rate of fire.
    float LaserUSpeed() const;
    float AttackCheckInterval() const { return mAttackEffectCheckTimer_ * mAtkSpeedFactor; }
    /// The beam's own copy; null without a material.
    const std::shared_ptr<Material>& LineMaterial() const { return mRenderMaterial; }

private:
    void LateUpdate() override;

    void CheckEmitterAttr();
    void Grow();
    void Probe();
    void Hit(Collider2D& collider);
    void DoCheckAttackableLogic();
    void OnGameObjectDeadReleaseFunc(Handle<Node> target);
    void Draw();
    void FadeTo(float width, Vec3 tipScale);

    bool mIsRayEffect = true;
    float mLaserSpeed = 0.f;
    float mLaserUSpeed = 0.f;
    float mLaserLength = 0.f;
    float mAtkSpeedFactor = 1.f;
    bool IsPaused = false;

    double mLastAttackTime_ = 0.0;
    /// When each recent target was hit.
    OrderedMap<Handle<BeAttackTrigger>, double> mCheckingAttackAbleDic_;
    /// Through which trigger it was hit, to forget that when it dies.
    OrderedMap<Handle<AttackerAndAttackable>, Handle<BeAttackTrigger>> mAttackTriggerDict;

    std::shared_ptr<Material> mRenderMaterial;
    Handle<Node> mParticleEffect_;
    Vec3 ParticleEffectOriginScale{1.f};
};
