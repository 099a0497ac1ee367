/*
 * Sets the group, delay and interrupts of the machine and writes variables; the result that breaks
 * or interrupts the step comes from the constructors instead.
 */
#include "battle/ai/actions/FlowActions.h"

#include "battle/ai/AIMachine.h"
#include "framework/variables/GameVariablesManager.h"

void ActionChangeGroup::Act(AIMachine& m, AIContext&) {
    m.ChangeGroup(mName_);
}

void ActionDelayTime::Act(AIMachine& m, AIContext&) {
    m.SetDelayTimeInt(mDelayFrame_);
    m.SetInterrupt(true);
}

void ActionAIBreak::Act(AIMachine& m, AIContext&) {
    m.SetInterrupt(true);
    m.SetInterruptResumeByCondition(true);
}

void ActionSetGameDataInContextEx::Act(AIMachine&, AIContext& con) {
    // A name not set yet counts as 0. With 3 stored and a value of 5, add type 1 gives 8 and add
    // type 0 gives 5.
    const int before = mAddType_ != 0 && con.Contains(mName_) ? con.Get(mName_) : 0;
    con.Set(mName_, before + mValue_);
}

void ActionChangeGameVariable::Act(AIMachine&, AIContext&) {
    GameVariablesManager::GetInstance()->SetVariableValue(mName_, mValue_);
}
