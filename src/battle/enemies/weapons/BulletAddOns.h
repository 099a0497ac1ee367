#pragma once

#include "engine/physics/Collider2D.h"
#include "framework/Prelude.h"

class AttackerAndAttackable;
class BulletBaseAsset;
class NormalBullet;

/// Fires one bullet where the bullet or other attacker on its node dies, from that one's first reset on.
class CreateDeadBullet final : public Component {
public:
    std::shared_ptr<BulletBaseAsset> mBulletAssert;
    /// The new bullet may hit what its parent has hit.
    bool mIsAttackAttackedObject_ = false;

private:
    void OnEnable() override;
    void Fire();

    Handle<AttackerAndAttackable> mParentData_;
};

/// On a further collider of a bullet: passes its contacts on.
class NormalBulletTriggerEnter2DTrigger final : public Component, public TriggerListener {
public:
    Handle<NormalBullet> mTaget_;

private:
    void OnTriggerEnter(Collider2D& other) override;
};
