/*
 * Gives the behaviours' names and registers the types of the behaviour data, from single
 * parameters up to the whole asset.
 */
#include "data/ai/AIDataStruct.h"

#include "engine/core/data/Register.h"

// The names stand in the order of allAIs, repeats included, so a position here is also a position
// there.
std::vector<std::string> AIDataStruct::BehaviourNames() const {
    std::vector<std::string> names;
    for (const AIElement& ai : allAIs) names.push_back(ai.name);
    return names;
}

REGISTER_ENUM(AIDataType, eTypeInt, eTypeString, eTypeList, eTypeAIGroup, eTypeAIList, eTypeAniAction, eTypeArray);
REGISTER_RECORD(AIParam, mName, mType);
REGISTER_RECORD(AIParameter, name, id, paramValues);
REGISTER_RECORD(AIActionValue, id, valueList);
// Only connectType is listed, since id and valueList belong to the base named before it.
REGISTER_CLASS(AIConditionValue, AIActionValue, connectType);
REGISTER_RECORD(AIBlock, conditions, success, fail);
REGISTER_RECORD(AIState, name, blocks);
REGISTER_RECORD(AIElement, name, allStates);
REGISTER_CLASS(AIDataStruct, engine::Asset, allAIs, conditionList, actionList);
