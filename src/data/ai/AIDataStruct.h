#pragma once

#include <string>
#include <vector>

#include "data/table/GameDataContainer.h"

enum class AIDataType { eTypeInt, eTypeString, eTypeList, eTypeAIGroup, eTypeAIList, eTypeAniAction, eTypeArray };

struct AIParam {
    std::string mName;
    AIDataType mType = AIDataType::eTypeInt;
};

/// A kind of condition or action, and how its values are read.
struct AIParameter {
    std::string name;
    int id = 0;
    std::vector<AIParam> paramValues;
};

struct AIActionValue {
    int id = 0;
    std::vector<std::string> valueList;
};

struct AIConditionValue : AIActionValue {
    /// 1 is "and", and anything else "or".
    int connectType = 0;
};

struct AIBlock {
    std::vector<AIConditionValue> conditions;
    std::vector<AIActionValue> success;
    std::vector<AIActionValue> fail;
};

struct AIState {
    std::string name;
    std::vector<AIBlock> blocks;
};

struct AIElement {
    std::string name;
    std::vector<AIState> allStates;
};

/// Every behaviour of the game, as the build compiles it from content/ai.
class AIDataStruct final : public AiNameSource {
public:
    std::vector<std::string> BehaviourNames() const override;

    std::vector<AIElement> allAIs;
    std::vector<AIParameter> conditionList;
    std::vector<AIParameter> actionList;
};
