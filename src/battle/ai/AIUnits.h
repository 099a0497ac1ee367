#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/ai/table/AIType.h"

class AIContext;
class AIMachine;

enum class AIActionResult {
    eActionNext,
    /// The rest of the list runs, and then the step ends.
    eActionBreak,
    /// The step ends at once.
    eActionInterrupt,
};

/// One condition of one machine. The plain one stands in for an unknown kind, and never holds.
class AICondUnit {
public:
    virtual ~AICondUnit() = default;
    virtual bool Execute(AIMachine& m, AIContext& con) { return false; }

    AIConnectionType mConnectionType_ = AIConnectionType::eAnd;
};

/// One action of one machine. The plain one stands in for an unknown kind, and does nothing.
class AIActionUnit {
public:
    explicit AIActionUnit(AIActionResult result = AIActionResult::eActionNext) : mAIActionResult_(result) {}
    virtual ~AIActionUnit() = default;

    virtual AIActionResult Execute(AIMachine& m, AIContext& con) {
        Act(m, con);
        return mAIActionResult_;
    }

    AIActionResult mAIActionResult_;

private:
    /// Every kind has one fixed result, so this is all that it overrides.
    virtual void Act(AIMachine& m, AIContext& con) {}
};

struct AICondActionBlockUnit {
    using Actions = std::vector<std::unique_ptr<AIActionUnit>>;

    std::vector<std::unique_ptr<AICondUnit>> mAICondUnits_;
    Actions mAIActionUnits_;
    Actions mElseActionUnits_;
};

struct AIStateUnit {
    std::string Name_;
    std::vector<AICondActionBlockUnit> mBlocks_;
};
