#pragma once

#include "battle/bullets/BulletEnums.h"
#include "battle/bullets/hits/AttackerAndAttackable.h"

/// What bullets and lasers share: who fired them, and their place on the record of the firer's attack family.
class BulletBase : public AttackerAndAttackable {
public:
    virtual void InitBase(Handle<AttackerAndAttackable> creator, Handle<AttackerAndAttackable> emitter);
    void SetDead(bool dead) override;
    void Reset() override;

    Handle<AttackerAndAttackable> mRefEmitter;
    /// Whose attack data it carries.
    Handle<AttackerAndAttackable> mRefCreator;
    BulletDeadTriggerType mDeadTriggerType = BulletDeadTriggerType::eUnset;

protected:
    /// For a bullet that goes back to its pool without dying.
    void LeaveFamilyRecord();

private:
    /// Remembered, as the emitter that knows it may be gone before the bullet is.
    Handle<AttackerAndAttackable> mRecordingFamily_;
};
