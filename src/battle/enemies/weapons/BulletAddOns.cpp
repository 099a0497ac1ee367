/*
 * Two small additions to bullets. One listens for the reset and then the death of the attacker on
 * its node, and fires a bullet from there; the other passes trigger contacts to a bullet.
 */
#include "battle/enemies/weapons/BulletAddOns.h"

#include "battle/bullets/BulletBaseAsset.h"
#include "battle/bullets/normal/NormalBullet.h"
#include "engine/core/data/Register.h"

void CreateDeadBullet::OnEnable() {
    mParentData_ = GetComponent<AttackerAndAttackable>();
    if (!mParentData_) return;
    // A reset drops the listeners of OnDead, so each one must add ours again.
    mParentData_->OnReset.RemoveOwner(this);
    // OnEnable can run again on the same object, so the old listener goes first; otherwise one
    // death could fire several bullets.
    mParentData_->OnReset.Add(this, [this] {
        mParentData_->OnDead.RemoveOwner(this);
        mParentData_->OnDead.Add(this, [this](Handle<Node>) { Fire(); });
    });
}

// Runs only from the OnDead listener, which exists only once mParentData_ was found, so that is
// used here without a check.
void CreateDeadBullet::Fire() {
    if (!mBulletAssert) return;
    Node& node = GetNode();
    const Handle<Node> fired = mBulletAssert->GetBullet({.emitter = mParentData_->GetRootAttacker(),
                                                         .creator = mParentData_,
                                                         .position = node.Position(),
                                                         .localPosition = node.LocalPosition(),
                                                         .localNode = node,
                                                         .normal = Vec3(0.f),
                                                         .rotation = node.Rotation(),
                                                         .layer = node.Layer()});
    const Handle<NormalBullet> bullet = fired ? fired->GetComponent<NormalBullet>() : nullptr;
    // The new bullet starts where its parent died, perhaps still touching what that one hit, so
    // those objects are excluded unless the setting allows them. A fired node without a
    // NormalBullet gets no exclusions.
    if (bullet && !mIsAttackAttackedObject_) bullet->AddExcludeAttackObjects(mParentData_->attackedObjects());
}

void NormalBulletTriggerEnter2DTrigger::OnTriggerEnter(Collider2D& other) {
    if (mTaget_) mTaget_->TriggerEnter2D(other);
}

REGISTER_CLASS(CreateDeadBullet, Component, mBulletAssert, mIsAttackAttackedObject_);
REGISTER_CLASS(NormalBulletTriggerEnter2DTrigger, Component, mTaget_);
