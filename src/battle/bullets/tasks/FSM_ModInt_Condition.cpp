/*
 * Takes a remainder in OnCheck and compares it with mDestInt, while Info words the same test for
 * display.
 */
#include "battle/bullets/tasks/FSM_ModInt_Condition.h"

#include "battle/bullets/tasks/ParameterText.h"
#include "engine/core/data/Register.h"

bool FSM_ModInt_Condition::OnCheck() {
    // In 64 bits, since the lowest int modulo -1 would trap.
    const int64_t source = Read(mSrcInt);
    const int64_t modulus = Read(mModInt);
    // The remainder keeps the sign of the source: -7 modulo 3 gives -1, so comparing it with 2 for
    // equality fails.
    return Holds(static_cast<int>(modulus == 0 ? source : source % modulus), checkType, Read(mDestInt));
}

std::string FSM_ModInt_Condition::Info() const {
    return Format("{0}与{1}取模后{2}{3}", ParameterText(mSrcInt), ParameterText(mModInt), ComparisonText(checkType),
                  ParameterText(mDestInt));
}

REGISTER_CLASS(FSM_ModInt_Condition, ConditionTask, mSrcInt, mModInt, mDestInt, checkType);
