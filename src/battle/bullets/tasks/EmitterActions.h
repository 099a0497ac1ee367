#pragma once

#include <string>

#include "battle/bullets/emitters/BulletEmitter.h"
#include "battle/bullets/tasks/EmitterProperties.h"
#include "engine/animation/Ease.h"
#include "engine/behaviour/Task.h"

/// An action on one property of its emitter's running asset. The emitter's next reset discards the change.
class FSM_BulletEmitterAction_Base : public ActionFor<BulletEmitter>, public EmitterPropertyChoice {
protected:
    EmitterProperty Property() const { return {Agent(), mChangeProperty_}; }
};

/// Changes a number at once, or by a tween. That ends with the emitter, but does not pause with it.
class EmitterChangeTask : public FSM_BulletEmitterAction_Base {
public:
    std::string Info() const override;
    /// For authoring: the ease matters only while there is a duration.
    static bool checkFunc(float seconds) { return seconds > 0.f; }

protected:
    explicit EmitterChangeTask(EmitterProperty::Part part = EmitterProperty::Part::eValue) : mPart_(part) {}

private:
    friend Reflect<EmitterChangeTask>;

    void OnExecute() final;
    virtual float AbsoluteTarget(float authored) const { return authored; }

    EmitterProperty::Part mPart_;
    Parameter<float> mDestChangeFloat_;
    Parameter<int> mDestChangeInt_;
    Parameter<bool> mRelativeChange_;
    Parameter<float> mDuration_;
    /// Counts only with a duration.
    Parameter<float> delay;
    Parameter<Ease> ease{Ease::eLinear};
    Parameter<bool> waitFinish;
    Parameter<std::string> finishEvent;
};

/// The older form, whose absolute emit angles count from the left and not from straight up.
class FSM_BulletEmitter_ChangeBaseProperty final : public EmitterChangeTask {
    float AbsoluteTarget(float authored) const override;
};

class FSM_BulletEmitter_ChangeBasePropertyNew final : public EmitterChangeTask {};

class FSM_BulletEmitter_ChangeBasePropertyRandomValue final : public EmitterChangeTask {
public:
    FSM_BulletEmitter_ChangeBasePropertyRandomValue() : EmitterChangeTask(EmitterProperty::Part::eSpread) {}
};

/// Switches a property's random spread on, off, or over.
class FSM_BulletEmitter_ChangeBasePropertyUseRandom final : public FSM_BulletEmitterAction_Base {
public:
    std::string Info() const override;
    /// For authoring: `mUseRandom_` matters only without inversion.
    static bool checkFunc(bool inverts) { return !inverts; }

private:
    friend Reflect<FSM_BulletEmitter_ChangeBasePropertyUseRandom>;

    void OnExecute() override;

    Parameter<bool> mUseInvertRandom_;
    Parameter<bool> mUseRandom_;
};
