#pragma once

#include "engine/behaviour/Comparison.h"
#include "engine/behaviour/Task.h"
#include "framework/Prelude.h"

/// Compares the remainder of a division; with a modulus of 0, the number itself.
class FSM_ModInt_Condition final : public ConditionTask {
public:
    std::string Info() const override;

private:
    friend Reflect<FSM_ModInt_Condition>;

    bool OnCheck() override;

    Parameter<int> mSrcInt;
    Parameter<int> mModInt;
    Parameter<int> mDestInt;
    Comparison checkType = Comparison::eEqual;
};
