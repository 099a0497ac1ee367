#pragma once

#include "battle/bullets/hits/AttackerAndAttackable.h"

/// Sits beside a collider that can be hit, and names who takes the hits.
class BeAttackTrigger : public Component {
public:
    /// Without a target the hit is swallowed.
    virtual void BeAttack(Handle<AttackerAndAttackable> data);
    bool IsIgnoreTriggerEffect() const { return mIgnoreTriggerEffect_; }

    /// Keeps field lasers of that buff kind from choosing this target again for a while.
    void AddFieldLaerTimer(int bufType);
    bool IsFieldLaerTimerVaild(int bufType) const;

    Handle<AttackerAndAttackable> mTaget_;
    /// An AttackTrigger passes over this collider; bullets still hit it.
    bool mIgnoreTriggerEffect_ = false;

private:
    /// The game time at which each cooldown ends. Every bullet has a relay, so none may cost an Update.
    BuffMap<double> mFieldLaserTimeDic;
};

/// The relay that a bullet puts on itself.
class BeAttackTriggerBullet final : public BeAttackTrigger {};
