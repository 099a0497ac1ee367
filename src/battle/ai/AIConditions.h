#pragma once

#include "battle/ai/AIUnits.h"
#include "battle/ai/AIUtil.h"

struct GameVariable;

class CondAlways final : public AICondUnit {
public:
    explicit CondAlways(bool result) : ret_(result) {}
    bool Execute(AIMachine& m, AIContext& con) override;

private:
    bool ret_;
};

/// Holds in the first step of a state.
class CondOnEnterGroup final : public AICondUnit {
public:
    bool Execute(AIMachine& m, AIContext& con) override;
};

/// Compares the steps in the current state.
class CondGroupTimerTest final : public AICondUnit {
public:
    CondGroupTimerTest(AIUtil::OptSymbol symbol, int frames) : mSymbol_(symbol), testTimer_(frames) {}
    bool Execute(AIMachine& m, AIContext& con) override;

private:
    AIUtil::OptSymbol mSymbol_;
    int testTimer_;
};

/// Compares the seconds in the current state; `eEqual` holds in the one step that passes them.
class CondGroupTimerFloatTest final : public AICondUnit {
public:
    CondGroupTimerFloatTest(AIUtil::OptSymbol symbol, float seconds) : mSymbol_(symbol), mCheckTime_(seconds) {}
    bool Execute(AIMachine& m, AIContext& con) override;

private:
    AIUtil::OptSymbol mSymbol_;
    float mCheckTime_;
};

/// With type 1, whether that state was the last one; with any other, whether it was not.
class CondPreGroupNameTest final : public AICondUnit {
public:
    CondPreGroupNameTest(std::string name, int type) : mTestGroupName_(std::move(name)), testType_(type) {}
    bool Execute(AIMachine& m, AIContext& con) override;

private:
    std::string mTestGroupName_;
    int testType_;
};

/// Holds in `check` of `max` steps.
class CondRandomValueTest final : public AICondUnit {
public:
    CondRandomValueTest(int check, int max) : mRandomCheckValue_(check), mRandomMaxValue_(max) {}
    bool Execute(AIMachine& m, AIContext& con) override;

private:
    int mRandomCheckValue_;
    int mRandomMaxValue_;
};

/// Compares a variable of the machine, and creates an absent one as -1.
class CondContextDataInGameTest final : public AICondUnit {
public:
    CondContextDataInGameTest(std::string name, AIUtil::OptSymbol symbol, int value)
        : mName_(std::move(name)), mSymbol_(symbol), mValue_(value) {}
    bool Execute(AIMachine& m, AIContext& con) override;

private:
    std::string mName_;
    AIUtil::OptSymbol mSymbol_;
    int mValue_;
};

/// Waits for the end of the enemy's animation, or for a fixed time where that cannot be told.
class CondAniActionStateTest final : public AICondUnit {
public:
    enum AniActionState { eNotCircle, eCircle, ePlayOver, ePlayHold, eCircleReverse, eNotCircleReverse };

    explicit CondAniActionStateTest(int state) : mState_(state) {}
    bool Execute(AIMachine& m, AIContext& con) override;

private:
    int mState_;
};

class CondEnemyHpPercentTest final : public AICondUnit {
public:
    CondEnemyHpPercentTest(AIUtil::OptSymbol symbol, int percent) : mSymbol_(symbol), mValue_(percent) {}
    bool Execute(AIMachine& m, AIContext& con) override;

private:
    AIUtil::OptSymbol mSymbol_;
    int mValue_;
};

/// Never holds for a name that is no game variable.
class CondGameVariablesTest final : public AICondUnit {
public:
    CondGameVariablesTest(AIUtil::OptSymbol symbol, int value, std::string name);
    bool Execute(AIMachine& m, AIContext& con) override;

private:
    AIUtil::OptSymbol mSymbol_;
    std::shared_ptr<GameVariable> mVariable_;
    std::string mName_;
    int mValue_;
};

/// Compares the owner's place in the play field, in percent from the left (axis 0) or from the bottom.
class CondScreenRelativePosTest final : public AICondUnit {
public:
    CondScreenRelativePosTest(AIUtil::OptSymbol symbol, int axis, int percent)
        : mSymbol_(symbol), mXYtag_(axis), mValue_(percent) {}
    bool Execute(AIMachine& m, AIContext& con) override;

private:
    AIUtil::OptSymbol mSymbol_;
    int mXYtag_;
    int mValue_;
};
