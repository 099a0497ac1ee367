#pragma once

#include <string>

#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "engine/behaviour/Comparison.h"
#include "engine/behaviour/Task.h"

// The conditions in the tree of an emitter group. A timer stands on the left of its comparison.

/// Whether the group's asset has an emitter at the index.
class FSM_BulletEmitterGroup_CheckBulletEmitterExist_Condition : public ConditionFor<BulletEmitterGroup> {
public:
    std::string Info() const override;

protected:
    bool OnCheck() override;

    Parameter<int> mIndex_;

private:
    friend Reflect<FSM_BulletEmitterGroup_CheckBulletEmitterExist_Condition>;
};

/// Whether that emitter is also switched on.
class FSM_BulletEmitterGroup_CheckBulletEmitterActived_Condition final
    : public FSM_BulletEmitterGroup_CheckBulletEmitterExist_Condition {
public:
    std::string Info() const override;

private:
    bool OnCheck() override;
};

/// Compares the group's timer of frames.
class FSM_BulletEmitterGroup_TestCheckTimer_Condition final : public ConditionFor<BulletEmitterGroup> {
public:
    std::string Info() const override;

private:
    friend Reflect<FSM_BulletEmitterGroup_TestCheckTimer_Condition>;
    bool OnCheck() override { return Holds(Agent()->mTimer_, checkType, Read(mCheckTime_)); }

    Parameter<int> mCheckTime_;
    Comparison checkType = Comparison::eEqual;
};

/// Compares the group's timer of seconds.
class FSM_BulletEmitterGroup_TestDeltaTimer_Condition final : public ConditionFor<BulletEmitterGroup> {
public:
    std::string Info() const override;

private:
    friend Reflect<FSM_BulletEmitterGroup_TestDeltaTimer_Condition>;
    bool OnCheck() override { return Holds(Agent()->mDeltaTimer_, checkType, Read(mCheckTime_), Read(mThreshold_)); }

    Parameter<float> mCheckTime_;
    Comparison checkType = Comparison::eEqual;
    Parameter<float> mThreshold_;
};

/// Holds in the one frame in which a numbered timer has the value. The timer starts with the first check of it.
class FSM_BulletEmitterGroup_TestCheckListTimer_Condition final : public ConditionFor<BulletEmitterGroup> {
public:
    std::string Info() const override;

private:
    friend Reflect<FSM_BulletEmitterGroup_TestCheckListTimer_Condition>;
    bool OnCheck() override;

    int mCheckIndex_ = -1;
    int mCheckTime_ = 0;
};
