#pragma once

#include <string>

#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "engine/animation/tween/Tween.h"
#include "engine/behaviour/Task.h"

// The actions in the tree of an emitter group. An index that is out of range does nothing.

/// Sets the group's timer of seconds.
class FSM_BulletEmitterGroup_ChangeDeltaTimer_Action final : public ActionFor<BulletEmitterGroup> {
public:
    std::string Info() const override;

private:
    friend Reflect<FSM_BulletEmitterGroup_ChangeDeltaTimer_Action>;
    void OnExecute() override;

    Parameter<float> mDestTime_;
};

/// Sets the group's timer of frames.
class FSM_BulletEmitterGroup_ChangeTimer_Action final : public ActionFor<BulletEmitterGroup> {
public:
    std::string Info() const override;

private:
    friend Reflect<FSM_BulletEmitterGroup_ChangeTimer_Action>;
    void OnExecute() override;

    Parameter<int> mDestTime_;
};

/// Sets one of the group's numbered timers of frames.
class FSM_BulletEmitterGroup_ChangeListTimer_Action final : public ActionFor<BulletEmitterGroup> {
public:
    std::string Info() const override;

private:
    friend Reflect<FSM_BulletEmitterGroup_ChangeListTimer_Action>;
    void OnExecute() override;

    int mCheckIndex_ = -1;
    int mDestTime_ = 0;
};

/// Switches one of the group's emitters on or off.
class FSM_BulletEmitterGroup_SwitchBulletEmitter_Action final : public ActionFor<BulletEmitterGroup> {
public:
    std::string Info() const override;

private:
    friend Reflect<FSM_BulletEmitterGroup_SwitchBulletEmitter_Action>;
    void OnExecute() override;

    Parameter<bool> mActive_;
    Parameter<bool> mResetEmitter_;
    Parameter<int> mIndex_;
};

/// Changes how the group flies, over `mTime_` frames; 1 means at once.
class GroupSteerTask : public ActionFor<BulletEmitterGroup> {
protected:
    /// Ends the action now, or with the tween if there is one to wait for.
    void EndAfter(const Tween& tween);
    std::string Describe(std::string_view pattern) const;

    bool mIsRelativeChange_ = false;
    int mTime_ = 0;
    float mValue_ = 0.f;

private:
    friend Reflect<GroupSteerTask>;

    bool mWaitEndAction_ = true;
};

/// In degrees, clockwise from the right. The group's node turns along.
class FSM_BulletEmitterGroup_ChangeMoveAngle_Action final : public GroupSteerTask {
public:
    std::string Info() const override { return Describe("改变发射器组移动角度 {0}秒 {1} {2}"); }

private:
    void OnExecute() override;
};

/// A value of 100 is 21.6 units a second.
class FSM_BulletEmitterGroup_ChangeMoveSpeed_Action final : public GroupSteerTask {
public:
    std::string Info() const override { return Describe("改变发射器组移动速度 {0}秒 {1} {2}"); }

private:
    void OnExecute() override;
};
