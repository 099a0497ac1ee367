#pragma once

#include <string>
#include <vector>

// The records of the loaded AI table. They hold no values, only keys into the stores of AIDataManager.

enum class AIElementType { eTypeInt, eTypeString, eTypeList, eTypeAIGroup, eTypeAIType, eTypeAniAction, eTypeArray };
enum class AIConnectionType { eAnd, eOr };

/// A kind of condition or action.
struct AIBaseType {
    int getID() const { return id_; }
    void setID(int id) { id_ = id; }

    int id_ = 0;
    std::vector<AIElementType> typeList_;
};
struct AICondType : AIBaseType {};
struct AIActionType : AIBaseType {};

struct AIBase {
    int typeID_ = 0;
    /// For each parameter, its key in the store that its element type selects.
    std::vector<int> vectorData;
};
struct AICond : AIBase {
    AIConnectionType connectionType_ = AIConnectionType::eAnd;
};
struct AIAction : AIBase {};

struct AICondActionBlock {
    std::vector<AICond> vectorConds_;
    std::vector<AIAction> vectorConfirmActions_;
    std::vector<AIAction> vectorNoConfirmActions_;
};

namespace Velk::AI {
struct AIState {
    std::string name_;
    std::vector<AICondActionBlock> vectorBlocks_;
};
}  // namespace Velk::AI

struct AIType {
    std::string name_;
    std::vector<Velk::AI::AIState> vectorStates_;
};
