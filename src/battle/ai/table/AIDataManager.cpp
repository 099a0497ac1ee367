/*
 * Loads the AI table from an asset or from big-endian bytes into the same structures, and later
 * makes units from its records. The declared kinds are read first, because their type lists decide
 * how the values of each record are understood. Each value goes into one of three stores, for
 * numbers, texts or arrays, and the record keeps only its key. Making a unit is a separate step:
 * the kind's id selects a registered creator, which is given the record.
 */
#include "battle/ai/table/AIDataManager.h"

#include "data/ai/AIDataStruct.h"
#include "framework/files/VelkBinaryReader.h"

namespace {

using enum AIElementType;

constexpr std::string_view kInitFailed = "AIDataManager Init Failed!";

// Text that does not parse counts as 0, so a bad field does not stop the load.
int ToNumber(std::string_view text) {
    return TryParse<int32_t>(text).value_or(0);
}

// A bad field keeps its place as 0: "3,x,5" gives 3, 0, 5.
std::vector<int> ToNumbers(std::string_view text) {
    std::vector<int> numbers;
    for (const std::string& field : Split(text, ',')) numbers.push_back(ToNumber(field));
    return numbers;
}

/// The reader itself makes up numbers past the end.
void RequireData(const VelkBinaryReader& stream) {
    if (stream.HasReadPastEnd()) throw EndOfStreamError();
}

// A negative count becomes 0, since resize would turn it into an enormous size. The check here
// also catches data that ended in the fields read just before, such as a name or a kind's types.
int ReadCount(VelkBinaryReader& stream) {
    const int count = stream.ReadJInt16();
    RequireData(stream);
    return std::max(count, 0);
}

std::vector<int> ReadNumbers(VelkBinaryReader& stream, int count) {
    std::vector<int> numbers;
    // Checked after every number, so a count larger than the data ends in an exception rather than
    // in an ever longer list. A count of 0 or less gives an empty list.
    while (std::ssize(numbers) < count) {
        numbers.push_back(stream.ReadJInt32());
        RequireData(stream);
    }
    return numbers;
}

template <class Kind>
void ReadKinds(const std::vector<AIParameter>& sources, std::map<int, Kind>& kinds) {
    for (const AIParameter& source : sources) {
        // A kind declared again replaces the earlier one instead of adding to its type list.
        Kind& kind = kinds[source.id] = {};
        kind.setID(source.id);
        for (const AIParam& slot : source.paramValues) kind.typeList_.push_back(static_cast<AIElementType>(slot.mType));
    }
}

template <class Kind>
void ReadKinds(VelkBinaryReader& stream, std::map<int, Kind>& kinds) {
    for (int left = ReadCount(stream); left > 0; --left) {
        Kind kind;
        kind.setID(stream.ReadJInt16());
        kind.typeList_.resize(ReadCount(stream));
        for (AIElementType& type : kind.typeList_) type = static_cast<AIElementType>(stream.ReadJInt16());
        kinds[kind.getID()] = kind;
    }
}

// The span points into the kind's own list, so the map entry must not be replaced while a record
// is being read.
std::span<const AIElementType> TypesOf(int id, const auto& kinds) {
    const auto kind = kinds.find(id);
    if (kind == kinds.end()) return {};
    return kind->second.typeList_;
}

}  // namespace

void AIDataManager::ReadRecord(const AIActionValue& source, AIBase& record, const auto& kinds) {
    record.typeID_ = source.id;
    const auto types = TypesOf(source.id, kinds);
    // The declared types set the number of values: with three types and two values the third is
    // read as empty text, and with three values and two types the last is ignored.
    for (size_t i = 0; i < types.size(); ++i) {
        InitCondActionData(i < source.valueList.size() ? source.valueList[i] : "", record, types[i]);
    }
}

void AIDataManager::ReadRecord(VelkBinaryReader& stream, AIBase& record, const auto& kinds) {
    record.typeID_ = stream.ReadJInt16();
    // The bytes carry neither types nor a length for a record, so the kind's type list alone
    // decides how many are consumed. It must match what was written, or all that follows is read
    // from the wrong place.
    for (const AIElementType type : TypesOf(record.typeID_, kinds)) InitCondActionData(stream, record, type);
    RequireData(stream);
}

void AIDataManager::InitWithAssetData(const AIDataStruct* asset) {
    if (!asset) return Log::Warning(kInitFailed);
    ReadKinds(asset->conditionList, mapCondTypes_);
    ReadKinds(asset->actionList, mapActionTypes_);
    for (const AIElement& element : asset->allAIs) {
        AIType& ai = vectorTypes_.emplace_back(element.name);
        for (const AIState& source : element.allStates) {
            Velk::AI::AIState& state = ai.vectorStates_.emplace_back(source.name);
            for (const AIBlock& block : source.blocks) state.vectorBlocks_.push_back(ReadBlock(block));
        }
    }
}

AICondActionBlock AIDataManager::ReadBlock(const AIBlock& source) {
    AICondActionBlock block;
    for (const AIConditionValue& value : source.conditions) {
        AICond& condition = block.vectorConds_.emplace_back();
        // In the asset 1 means and, and anything else or. The raw bytes differ: they hold the
        // enumerator itself, where 0 is and.
        condition.connectionType_ = value.connectType == 1 ? AIConnectionType::eAnd : AIConnectionType::eOr;
        ReadRecord(value, condition, mapCondTypes_);
    }
    for (const AIActionValue& value : source.success) {
        ReadRecord(value, block.vectorConfirmActions_.emplace_back(), mapActionTypes_);
    }
    for (const AIActionValue& value : source.fail) {
        ReadRecord(value, block.vectorNoConfirmActions_.emplace_back(), mapActionTypes_);
    }
    return block;
}

void AIDataManager::InitWithRawData(VelkBinaryReader& stream) {
    if (stream.GetDataSize() == 0) return Log::Info(kInitFailed);
    ReadKinds(stream, mapCondTypes_);
    ReadKinds(stream, mapActionTypes_);
    for (int left = ReadCount(stream); left > 0; --left) {
        AIType ai{stream.ReadStringUTF()};
        ai.vectorStates_.resize(ReadCount(stream));
        for (Velk::AI::AIState& state : ai.vectorStates_) {
            state.name_ = stream.ReadStringUTF();
            state.vectorBlocks_.resize(ReadCount(stream));
            for (AICondActionBlock& block : state.vectorBlocks_) block = ReadBlock(stream);
        }
        // Added only once it is complete, so an exception midway leaves no half-read AI in the
        // list, though kinds, values and AIs stored before it remain.
        vectorTypes_.push_back(std::move(ai));
    }
}

AICondActionBlock AIDataManager::ReadBlock(VelkBinaryReader& stream) {
    AICondActionBlock block;
    // All three counts come before the first record, so the lists are sized here and filled in the
    // same order below.
    block.vectorConds_.resize(ReadCount(stream));
    block.vectorConfirmActions_.resize(ReadCount(stream));
    block.vectorNoConfirmActions_.resize(ReadCount(stream));
    for (AICond& condition : block.vectorConds_) {
        condition.connectionType_ = static_cast<AIConnectionType>(stream.ReadByte());
        ReadRecord(stream, condition, mapCondTypes_);
    }
    for (AIAction& action : block.vectorConfirmActions_) ReadRecord(stream, action, mapActionTypes_);
    for (AIAction& action : block.vectorNoConfirmActions_) ReadRecord(stream, action, mapActionTypes_);
    return block;
}

// The text "7,3,9" is stored as 3 for a list, as 7 and 3 for an ani action, and whole for an
// array. With fewer than two numbers, a list gives 0 and an ani action two zeros.
void AIDataManager::InitCondActionData(const std::string& value, AIBase& record, AIElementType type) {
    std::vector<int> fields = ToNumbers(value);
    const bool isPair = fields.size() >= 2;
    switch (type) {
        case eTypeInt:
        case eTypeAIType:
            return Store(record, ToNumber(value));
        case eTypeString:
        case eTypeAIGroup:
            return Store(record, value);
        case eTypeList:
            return Store(record, isPair ? fields[1] : 0);
        case eTypeAniAction:
            return Store(record, isPair ? std::vector{fields[0], fields[1]} : std::vector{0, 0});
        case eTypeArray:
            return Store(record, std::move(fields));
    }
}

// Widths differ by type: a list is already cut down to its one number, in 16 bits like an AI type,
// while a plain number takes 32. An array is preceded by its count, but an ani action is always
// two numbers without one.
void AIDataManager::InitCondActionData(VelkBinaryReader& stream, AIBase& record, AIElementType type) {
    switch (type) {
        case eTypeInt:
            return Store(record, stream.ReadJInt32());
        case eTypeString:
        case eTypeAIGroup:
            return Store(record, stream.ReadStringUTF());
        case eTypeList:
        case eTypeAIType:
            return Store(record, stream.ReadJInt16());
        case eTypeAniAction:
            return Store(record, ReadNumbers(stream, 2));
        case eTypeArray:
            return Store(record, ReadNumbers(stream, stream.ReadJInt32()));
    }
}

// Each store counts its own keys from 0, so the first number and the first text both have key 0,
// and a key means nothing without its element type. The counters never go back, which keeps the
// keys of earlier records valid when another table is loaded.
void AIDataManager::Store(AIBase& record, int value) {
    record.vectorData.push_back(indexInMapInt);
    mapBaseDataInt32_[indexInMapInt++] = value;
}

void AIDataManager::Store(AIBase& record, std::string value) {
    record.vectorData.push_back(indexInMapString);
    mapBaseDataString_[indexInMapString++] = std::move(value);
}

void AIDataManager::Store(AIBase& record, std::vector<int> value) {
    record.vectorData.push_back(indexInMapArray);
    mapBaseDataArray_[indexInMapArray++] = std::move(value);
}

// Registering an id again replaces its creator.
void AIDataManager::RegisterAICondCreator(int id, CondCreator creator) {
    mRegisterAICondCreatorSaver_[id] = std::move(creator);
}

void AIDataManager::RegisterAIActionCreator(int id, ActionCreator creator) {
    mRegisterAIActionCreatorSaver_[id] = std::move(creator);
}

std::unique_ptr<AICondUnit> AIDataManager::GetAICondUnitByRegister(int id, const AICond& record) const {
    const auto found = mRegisterAICondCreatorSaver_.find(id);
    return found == mRegisterAICondCreatorSaver_.end() ? nullptr : found->second(record);
}

std::unique_ptr<AIActionUnit> AIDataManager::GetAIActionUnitByRegister(int id, const AIAction& record) const {
    const auto found = mRegisterAIActionCreatorSaver_.find(id);
    return found == mRegisterAIActionCreatorSaver_.end() ? nullptr : found->second(record);
}
