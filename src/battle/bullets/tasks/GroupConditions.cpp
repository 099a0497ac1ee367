/*
 * Answers questions about an emitter group for its behaviour tree: whether an emitter exists or is
 * on, and how a timer compares with a value. The emitter checks consult the group's asset, and the
 * check for an active one also needs the live emitter. These checks leave the group as it is,
 * except the one on numbered timers, which may lengthen mFSMTimers.
 */
#include "battle/bullets/tasks/GroupConditions.h"

#include "battle/bullets/emitters/BulletEmitter.h"
#include "battle/bullets/emitters/BulletEmitterGroupAsset.h"
#include "battle/bullets/tasks/ParameterText.h"
#include "engine/core/data/Register.h"

bool FSM_BulletEmitterGroup_CheckBulletEmitterExist_Condition::OnCheck() {
    const auto& asset = Agent()->mBulletEmitterGroupAsset_;
    // A group without an asset has no emitters, so the answer is false.
    return asset && asset->IsEmitterExist(Read(mIndex_));
}

std::string FSM_BulletEmitterGroup_CheckBulletEmitterExist_Condition::Info() const {
    return Format("发射器 {0} 号存在", ParameterText(mIndex_));
}

bool FSM_BulletEmitterGroup_CheckBulletEmitterActived_Condition::OnCheck() {
    const Handle<BulletEmitter> emitter = Agent()->GetEmitterByIndex(Read(mIndex_));
    // The class name in front of OnCheck makes this a direct call to the base check. Without it,
    // the virtual call would come back to this method and recurse without end.
    return FSM_BulletEmitterGroup_CheckBulletEmitterExist_Condition::OnCheck() && emitter && emitter->Actived();
}

std::string FSM_BulletEmitterGroup_CheckBulletEmitterActived_Condition::Info() const {
    return Format("发射器 {0} 号激活", ParameterText(mIndex_));
}

std::string FSM_BulletEmitterGroup_TestCheckTimer_Condition::Info() const {
    return Format("判定时间(int){0}{1}", ComparisonText(checkType), ParameterText(mCheckTime_));
}

std::string FSM_BulletEmitterGroup_TestDeltaTimer_Condition::Info() const {
    return Format("判定时间{0}{1}", ComparisonText(checkType), ParameterText(mCheckTime_));
}

bool FSM_BulletEmitterGroup_TestCheckListTimer_Condition::OnCheck() {
    if (mCheckIndex_ < 0) return false;
    std::vector<int>& timers = Agent()->mFSMTimers;
    // Lengthening fills the gap with zeros: index 3 on a list of one timer creates timers 1, 2 and
    // 3. A check for 0 thus holds on that first call.
    if (mCheckIndex_ >= std::ssize(timers)) timers.resize(mCheckIndex_ + 1);
    return timers[mCheckIndex_] == mCheckTime_;
}

std::string FSM_BulletEmitterGroup_TestCheckListTimer_Condition::Info() const {
    return Format("判定时间List<int>[{0}]={1}", mCheckIndex_, mCheckTime_);
}

REGISTER_CLASS(FSM_BulletEmitterGroup_CheckBulletEmitterExist_Condition, ConditionTask, mIndex_);
REGISTER_CLASS(FSM_BulletEmitterGroup_CheckBulletEmitterActived_Condition,
               FSM_BulletEmitterGroup_CheckBulletEmitterExist_Condition);
REGISTER_CLASS(FSM_BulletEmitterGroup_TestCheckTimer_Condition, ConditionTask, mCheckTime_, checkType);
REGISTER_CLASS(FSM_BulletEmitterGroup_TestDeltaTimer_Condition, ConditionTask, mCheckTime_, checkType, mThreshold_);
REGISTER_CLASS(FSM_BulletEmitterGroup_TestCheckListTimer_Condition, ConditionTask, mCheckIndex_, mCheckTime_);
