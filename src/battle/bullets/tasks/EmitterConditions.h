#pragma once

#include <string>

#include "battle/bullets/emitters/BulletEmitter.h"
#include "battle/bullets/tasks/EmitterProperties.h"
#include "engine/behaviour/Comparison.h"
#include "engine/behaviour/Task.h"

/// A condition on one property of its emitter's running asset.
class FSM_BulletEmitterCondition_Base : public ConditionFor<BulletEmitter>, public EmitterPropertyChoice {
protected:
    EmitterProperty Property() const { return {Agent(), mChangeProperty_}; }
};

/// Compares a number, which stands on the left. The bullets' start speed counts as 0 here.
class EmitterCheckTask : public FSM_BulletEmitterCondition_Base {
public:
    std::string Info() const override;

protected:
    explicit EmitterCheckTask(EmitterProperty::Part part = EmitterProperty::Part::eValue) : mPart_(part) {}

private:
    friend Reflect<EmitterCheckTask>;

    bool OnCheck() final;

    EmitterProperty::Part mPart_;
    Comparison checkType = Comparison::eEqual;
    Parameter<float> mCheckFloat_;
    Parameter<int> mCheckInt_;
    /// How far apart two floats may be and still be equal.
    Parameter<float> mThreshold_;
};

class FSM_BulletEmitter_CheckBaseProperty_Condition final : public EmitterCheckTask {};

class FSM_BulletEmitter_CheckBasePropertyRandomValue_Condition final : public EmitterCheckTask {
public:
    FSM_BulletEmitter_CheckBasePropertyRandomValue_Condition() : EmitterCheckTask(EmitterProperty::Part::eSpread) {}
};

class FSM_BulletEmitter_CheckBasePropertyUseRandom_Condition final : public FSM_BulletEmitterCondition_Base {
public:
    std::string Info() const override;

private:
    friend Reflect<FSM_BulletEmitter_CheckBasePropertyUseRandom_Condition>;

    bool OnCheck() override { return Property().IsRandom() == Read(mCheckBoolean_); }

    Parameter<bool> mCheckBoolean_;
};
