/*
 * Conditions that read an emitter's running asset through EmitterProperty and compare the result
 * with authored parameters. The property decides whether the integer or the float parameter takes
 * part, both in the check and in its text.
 */
#include "battle/bullets/tasks/EmitterConditions.h"

#include "battle/bullets/tasks/ParameterText.h"
#include "engine/core/data/Register.h"

bool EmitterCheckTask::OnCheck() {
    const float number =
        mChangeProperty_ == BulletEmitterProperty::eNormalBulletStartSpeed_ ? 0.f : Property().Get(mPart_);
    // Counts are compared as whole numbers and without the threshold, which applies only to
    // floats.
    return IsCount() ? Holds(ToInt(number), checkType, Read(mCheckInt_))
                     : Holds(number, checkType, Read(mCheckFloat_), Read(mThreshold_));
}

std::string EmitterCheckTask::Info() const {
    const bool isSpread = mPart_ == EmitterProperty::Part::eSpread;
    return Format(isSpread ? "发射器 [{0}随机值] {1} {2}" : "发射器 [{0}] {1} {2}", PropertyName(),
                  ComparisonText(checkType), IsCount() ? ParameterText(mCheckInt_) : ParameterText(mCheckFloat_));
}

std::string FSM_BulletEmitter_CheckBasePropertyUseRandom_Condition::Info() const {
    // Shows the authored value, so the text needs no emitter.
    return Format("发射器 [{0}] {1} 随机值", PropertyName(), mCheckBoolean_.fixed ? "使用" : "不使用");
}

REGISTER_CLASS(FSM_BulletEmitterCondition_Base, ConditionTask, mChangeProperty_);
// mPart_ stays out of this list, since each derived class settles it by construction.
REGISTER_CLASS(EmitterCheckTask, FSM_BulletEmitterCondition_Base, checkType, mCheckFloat_, mCheckInt_, mThreshold_);
REGISTER_CLASS(FSM_BulletEmitter_CheckBaseProperty_Condition, EmitterCheckTask);
REGISTER_CLASS(FSM_BulletEmitter_CheckBasePropertyRandomValue_Condition, EmitterCheckTask);
REGISTER_CLASS(FSM_BulletEmitter_CheckBasePropertyUseRandom_Condition, FSM_BulletEmitterCondition_Base, mCheckBoolean_);
