/*
 * Puts a bullet on the record of its emitter's attack family when it is set up, and takes it off
 * on death or on an early return to the pool.
 */
#include "battle/bullets/BulletBase.h"

#include "engine/core/data/Register.h"

void BulletBase::InitBase(Handle<AttackerAndAttackable> creator, Handle<AttackerAndAttackable> emitter) {
    mRefCreator = creator;
    mRefEmitter = emitter;
    mRecordingFamily_ = emitter ? emitter->GetAttackFamily() : nullptr;
    if (mRecordingFamily_) mRecordingFamily_->RecordBullet(this);
}

void BulletBase::SetDead(bool dead) {
    AttackerAndAttackable::SetDead(dead);
    if (dead) LeaveFamilyRecord();
}

void BulletBase::Reset() {
    mDeadTriggerType = BulletDeadTriggerType::eUnset;
    AttackerAndAttackable::Reset();
}

void BulletBase::LeaveFamilyRecord() {
    // Cleared as it is read, so leaving twice removes the bullet once.
    if (const auto family = std::exchange(mRecordingFamily_, nullptr)) family->unRecordBullet(this);
}

REGISTER_CLASS(BulletBase, AttackerAndAttackable);
