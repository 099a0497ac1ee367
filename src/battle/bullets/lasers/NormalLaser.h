#pragma once

#include <memory>
#include <optional>

#include "battle/bullets/lasers/Laser.h"
#include "battle/bullets/lasers/LaserTrail.h"
#include "battle/bullets/lasers/shapes/BeamShape.h"

class BeAttackTrigger;
class NormalLaserAsset;

/// A beam that hits everything that its collider touches, each target once in an interval.
class NormalLaser final : public Laser, public TriggerListener {
public:
    using NoAllocateArray = LaserTrail::NoAllocateArray;

    void InitBy(const NormalLaserAsset& asset);
    void ResetBeam() override;
    /// These two act on an endless laser only.
    void Pause() override;
    void Resume() override;

    void OnTriggerStay(Collider2D& other) override { TriggerStay2D(other); }
    void OnTriggerExit(Collider2D& other) override { TriggerExit2D(other); }
    /// The beginning of a contact hits nothing.
    void TriggerStay2D(Collider2D& other);
    void TriggerExit2D(Collider2D& other);

    /// Empty without a trail.
    Handle<Node> TrailObject() const { return mTrail_ ? mTrail_->GetNode() : nullptr; }

private:
    void Update() override;
    void OnDestroy() override;
    void SetWidth(float width) override;

    void BuildFlexibleCollider();
    LayerBits CastMask(const NormalLaserAsset& asset) const;
    void DoCheckAttackableLogic(float deltaTime);
    void UpdateLineRenderTrail();
    void Expire();
    void SetPartsActive(bool active);

    std::unique_ptr<BeamShape> mShape_;
    std::optional<LaserTrail> mTrail_;
    /// Holds the collider of a beam that is not straight. It stays at the world's origin.
    Handle<Node> mFlexibleColliderObject_;
    /// Seconds since each recent target was hit.
    OrderedMap<Handle<BeAttackTrigger>, float> mCheckingAttackAbleDic_;
    bool mSleepsWhenPaused_ = false;
    bool mNotLockRotation_ = false;
    /// The local rotation at the last pause.
    Quat mTempUseQuaterinon_ = kNoRotation;
};

/// Passes the contacts of a laser's separate collider on to it.
class FlexibleLaserCollisionCheck final : public Component, public TriggerListener {
public:
    void InitBy(Handle<NormalLaser> nl) { mFlexibleLaser_ = nl; }

    void OnTriggerStay(Collider2D& other) override;
    void OnTriggerExit(Collider2D& other) override;

private:
    Handle<NormalLaser> mFlexibleLaser_;
};
