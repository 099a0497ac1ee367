/*
 * Changes the timers, emitters and flight of an emitter group from within its behaviour tree. The
 * timer and switch actions write once and end at once. The steering actions work out their target
 * first, then either set it directly or hand a tween to GroupSteerTask::EndAfter, which decides
 * when the action ends. Their setter lambdas hold the group handle itself, so they do not depend
 * on the task.
 */
#include "battle/bullets/tasks/GroupActions.h"

#include "battle/bullets/emitters/BulletEmitter.h"
#include "battle/bullets/tasks/ParameterText.h"
#include "engine/core/data/Register.h"

namespace {

constexpr float kSecondsPerFrame = 0.016f;
// Turns an authored value into the unit of mMoveSpeed_: 100 becomes 0.36.
constexpr float kSpeedPerValue = 0.0036f;
constexpr int kAtOnce = 1;
constexpr std::string_view kTimerInfo = "改变判定时间为 {0}";

}  // namespace

void FSM_BulletEmitterGroup_ChangeDeltaTimer_Action::OnExecute() {
    Agent()->mDeltaTimer_ = Read(mDestTime_);
    EndAction();
}

std::string FSM_BulletEmitterGroup_ChangeDeltaTimer_Action::Info() const {
    return Format(kTimerInfo, ParameterText(mDestTime_));
}

void FSM_BulletEmitterGroup_ChangeTimer_Action::OnExecute() {
    Agent()->mTimer_ = Read(mDestTime_);
    EndAction();
}

std::string FSM_BulletEmitterGroup_ChangeTimer_Action::Info() const {
    return Format(kTimerInfo, ParameterText(mDestTime_));
}

void FSM_BulletEmitterGroup_ChangeListTimer_Action::OnExecute() {
    std::vector<int>& timers = Agent()->mFSMTimers;
    // The list is not lengthened here. A write to a timer beyond its end is dropped, and
    // FSM_BulletEmitterGroup_TestCheckListTimer_Condition is what makes room for one.
    if (mCheckIndex_ >= 0 && mCheckIndex_ < std::ssize(timers)) timers[mCheckIndex_] = mDestTime_;
    EndAction();
}

std::string FSM_BulletEmitterGroup_ChangeListTimer_Action::Info() const {
    // The pattern shows argument 1, the index, ahead of argument 0, the new time.
    return Format("改变判定时间List<int>[{1}]为 {0}", mDestTime_, mCheckIndex_);
}

void FSM_BulletEmitterGroup_SwitchBulletEmitter_Action::OnExecute() {
    if (const Handle<BulletEmitter> emitter = Agent()->GetEmitterByIndex(Read(mIndex_))) {
        emitter->SetActived(Read(mActive_));
        // The reset has its own flag, so an emitter that was just switched off can be reset too.
        if (Read(mResetEmitter_)) emitter->Reset(true);
    }
    EndAction();
}

std::string FSM_BulletEmitterGroup_SwitchBulletEmitter_Action::Info() const {
    return Format(mActive_.fixed ? "激活 {0} 号发射器 {1}" : "关闭 <color=#6633cc>{0}</color> 号发射器 {1}",
                  ParameterText(mIndex_), mResetEmitter_.fixed ? "并重置发射器" : "");
}

void GroupSteerTask::EndAfter(const Tween& tween) {
    // An empty tween would never report completion, so the action ends at once instead of holding
    // up the tree. It also ends at once when mWaitEndAction_ is off.
    if (tween && mWaitEndAction_) {
        tween.OnComplete(EndActionLater());
    } else {
        EndAction();
    }
}

std::string GroupSteerTask::Describe(std::string_view pattern) const {
    return Format(pattern, mTime_ * kSecondsPerFrame, mIsRelativeChange_ ? "相对变化至" : "变化至", mValue_);
}

void FSM_BulletEmitterGroup_ChangeMoveAngle_Action::OnExecute() {
    const Handle<BulletEmitterGroup> group = Agent();
    const auto steer = [group](float angle) {
        group->mMoveAngle_ = angle;
        // The move angle grows clockwise and the node's z angle the other way, so 90 becomes 270.
        // The x and y angles are kept.
        group->GetNode().SetEuler({Vec2(group->GetNode().Euler()), 360.f - angle});
    };
    // A relative change counts from the angle at the start of the action: 30 with a value of 45
    // gives 75.
    const float target = mIsRelativeChange_ ? group->mMoveAngle_ + mValue_ : mValue_;
    if (mTime_ == kAtOnce) {
        steer(target);
        EndAction();
        return;
    }
    // One frame fewer than authored: 11 frames last 0.16 seconds. The maximum keeps a time of 0 or
    // less from giving a negative duration.
    const float seconds = std::max(mTime_ - 1, 0) * kSecondsPerFrame;
    EndAfter(
        Tween(group).Value(group->mMoveAngle_, target, seconds, steer).SetEase(Ease::eLinear).SetId(group->GetNode()));
}

void FSM_BulletEmitterGroup_ChangeMoveSpeed_Action::OnExecute() {
    const Handle<BulletEmitterGroup> group = Agent();
    const auto pace = [group](float speed) { group->mMoveSpeed_ = speed; };
    // Only the authored value is scaled, since the current speed is in the scaled unit already. A
    // relative value of 50 on a speed of 0.1 gives 0.28.
    const float target = mValue_ * kSpeedPerValue + (mIsRelativeChange_ ? group->mMoveSpeed_ : 0.f);
    if (mTime_ == kAtOnce) {
        pace(target);
        EndAction();
        return;
    }
    EndAfter(Tween(group).Value(group->mMoveSpeed_, target, mTime_ * kSecondsPerFrame, pace));
}

REGISTER_CLASS(FSM_BulletEmitterGroup_ChangeDeltaTimer_Action, ActionTask, mDestTime_);
REGISTER_CLASS(FSM_BulletEmitterGroup_ChangeTimer_Action, ActionTask, mDestTime_);
REGISTER_CLASS(FSM_BulletEmitterGroup_ChangeListTimer_Action, ActionTask, mCheckIndex_, mDestTime_);
REGISTER_CLASS(FSM_BulletEmitterGroup_SwitchBulletEmitter_Action, ActionTask, mActive_, mResetEmitter_, mIndex_);
// The shared settings are registered here once, so the two steering classes below list none of
// their own.
REGISTER_CLASS(GroupSteerTask, ActionTask, mIsRelativeChange_, mTime_, mValue_, mWaitEndAction_);
REGISTER_CLASS(FSM_BulletEmitterGroup_ChangeMoveAngle_Action, GroupSteerTask);
REGISTER_CLASS(FSM_BulletEmitterGroup_ChangeMoveSpeed_Action, GroupSteerTask);
