#pragma once

#include "battle/ai/AIUnits.h"

// The actions that steer the machine itself, and those that write variables.

class ActionChangeGroup final : public AIActionUnit {
public:
    explicit ActionChangeGroup(std::string name)
        : AIActionUnit(AIActionResult::eActionBreak), mName_(std::move(name)) {}

private:
    void Act(AIMachine& m, AIContext& con) override;

    std::string mName_;
};

class ActionBreak final : public AIActionUnit {
public:
    ActionBreak() : AIActionUnit(AIActionResult::eActionBreak) {}
};

/// Skips one step more than its frames, and then goes on with the next action.
class ActionDelayTime final : public AIActionUnit {
public:
    explicit ActionDelayTime(int frames) : AIActionUnit(AIActionResult::eActionInterrupt), mDelayFrame_(frames) {}

private:
    void Act(AIMachine& m, AIContext& con) override;

    int mDelayFrame_;
};

/// Ends the step. The next one starts by testing this block again.
class ActionAIBreak final : public AIActionUnit {
public:
    ActionAIBreak() : AIActionUnit(AIActionResult::eActionInterrupt) {}

private:
    void Act(AIMachine& m, AIContext& con) override;
};

/// Sets a variable of the machine or, with an add type other than 0, adds to it.
class ActionSetGameDataInContextEx final : public AIActionUnit {
public:
    ActionSetGameDataInContextEx(std::string name, int addType, int value)
        : mName_(std::move(name)), mAddType_(addType), mValue_(value) {}

private:
    void Act(AIMachine& m, AIContext& con) override;

    std::string mName_;
    int mAddType_;
    int mValue_;
};

class ActionChangeGameVariable final : public AIActionUnit {
public:
    ActionChangeGameVariable(std::string name, int value) : mName_(std::move(name)), mValue_(value) {}

private:
    void Act(AIMachine& m, AIContext& con) override;

    std::string mName_;
    int mValue_;
};
