#pragma once

#include <functional>
#include <map>
#include <memory>

#include "battle/ai/AIUnits.h"
#include "battle/ai/table/AIType.h"
#include "framework/singletons/Singleton.h"

class AIDataStruct;
class VelkBinaryReader;
struct AIActionValue;
struct AIBlock;

/// Holds the AI table for the whole run, and makes the units of its records. Loading again appends.
class AIDataManager final : public Singleton<AIDataManager> {
public:
    using CondCreator = std::function<std::unique_ptr<AICondUnit>(const AICond&)>;
    using ActionCreator = std::function<std::unique_ptr<AIActionUnit>(const AIAction&)>;

    /// A value that a record lacks is read as an empty text, and a kind that is not declared has no values.
    void InitWithAssetData(const AIDataStruct* asset);
    /// The same table as big-endian bytes. Throws EndOfStreamError when they end early.
    void InitWithRawData(VelkBinaryReader& stream);
    /// Each stores one value, and appends its key to the record. An unknown type does neither.
    void InitCondActionData(const std::string& value, AIBase& record, AIElementType type);
    void InitCondActionData(VelkBinaryReader& stream, AIBase& record, AIElementType type);

    void RegisterAICondCreator(int id, CondCreator creator);
    void RegisterAIActionCreator(int id, ActionCreator creator);
    /// Null for a kind without a creator.
    std::unique_ptr<AICondUnit> GetAICondUnitByRegister(int id, const AICond& record) const;
    std::unique_ptr<AIActionUnit> GetAIActionUnitByRegister(int id, const AIAction& record) const;

    const std::vector<AIType>& GetVectorTypes() const { return vectorTypes_; }
    const std::map<int, AICondType>& GetMapCondTypes() const { return mapCondTypes_; }
    const std::map<int, AIActionType>& GetMapActionTypes() const { return mapActionTypes_; }
    const std::map<int, int>& GetMapBaseDataInt32() const { return mapBaseDataInt32_; }
    const std::map<int, std::string>& GetMapBaseDataString() const { return mapBaseDataString_; }
    const std::map<int, std::vector<int>>& GetMapBaseDataArray() const { return mapBaseDataArray_; }

private:
    AICondActionBlock ReadBlock(const AIBlock& source);
    AICondActionBlock ReadBlock(VelkBinaryReader& stream);
    void ReadRecord(const AIActionValue& source, AIBase& record, const auto& kinds);
    void ReadRecord(VelkBinaryReader& stream, AIBase& record, const auto& kinds);
    void Store(AIBase& record, int value);
    void Store(AIBase& record, std::string value);
    void Store(AIBase& record, std::vector<int> value);

    int indexInMapInt = 0;
    int indexInMapString = 0;
    int indexInMapArray = 0;
    std::vector<AIType> vectorTypes_;
    std::map<int, AICondType> mapCondTypes_;
    std::map<int, AIActionType> mapActionTypes_;
    std::map<int, int> mapBaseDataInt32_;
    std::map<int, std::string> mapBaseDataString_;
    std::map<int, std::vector<int>> mapBaseDataArray_;
    std::map<int, CondCreator> mRegisterAICondCreatorSaver_;
    std::map<int, ActionCreator> mRegisterAIActionCreatorSaver_;
};
