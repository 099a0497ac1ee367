#pragma once

#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/bullets/tasks/EmitterActions.h"
#include "battle/bullets/tasks/TweenTask.h"

// The tasks by which the behaviour trees of a weapon reach the enemy that carries it.

/// Switches something of the enemy on or off.
class EnemySwitchTask : public ActionFor<BulletEmitterGroup> {
public:
    std::string Info() const override;

protected:
    EnemySwitchTask(std::string_view task, std::string_view subject) : mTask_(task), mSubject_(subject) {}

private:
    friend Reflect<EnemySwitchTask>;

    void OnExecute() final;
    virtual void Switch(Node& carrier, bool on) const = 0;

    std::string_view mTask_;
    std::string_view mSubject_;
    Parameter<bool> mEnable_;
};

class FSM_AIMachineSwitch final : public EnemySwitchTask {
public:
    FSM_AIMachineSwitch() : EnemySwitchTask("FSM_AIMachineSwitch", "AI系统") {}

private:
    void Switch(Node& carrier, bool on) const override;
};

class FSM_EnemyIgnoreAttackLogicSwitch final : public EnemySwitchTask {
public:
    FSM_EnemyIgnoreAttackLogicSwitch() : EnemySwitchTask("FSM_EnemyIgnoreAttackLogicSwitch", "无敌") {}

private:
    void Switch(Node& carrier, bool on) const override;
};

/// Plays an animation of the enemy, as ActionPlayAniActionAndPlayState does.
class FSM_BulletEmitter_ChangeAniplayerAction final : public FSM_BulletEmitterAction_Base {
public:
    std::string Info() const override;

private:
    friend Reflect<FSM_BulletEmitter_ChangeAniplayerAction>;

    void OnExecute() override;

    int mValueInt_ = 0;
};

/// Moves its node to fractions of the play field.
class FSM_ScreenMove_Action final : public TweenTask {
public:
    enum class Move2DAxis { X, Y };

private:
    friend Reflect<FSM_ScreenMove_Action>;

    void OnExecute() override;

    float destinationYPercent = 0.f;
    float destinationXPercent = 0.f;
    Parameter<float> duration{0.0167f};
    Parameter<bool> snapping;
    Parameter<Ease> ease{Ease::eLinear};
    Parameter<float> delay;
};
