#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/table/DataType.h"
#include "engine/assets/Asset.h"
#include "engine/core/base/Curve.h"

namespace PlaneGameData {
class ProtoDataScriptBase;
class ProtoDataTypeElement;
class ProtoGameDataContainer;
}  // namespace PlaneGameData

class ActorTypeList;
class ListContainer;
struct DataScriptBase;
struct DataTypeElement;

/// A row, or a whole data set, that is asked for and does not exist.
class MissingDataError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// What a data set needs of the AI table asset.
class AiNameSource : public engine::Asset {
public:
    /// A behaviour's index is its position.
    virtual std::vector<std::string> BehaviourNames() const = 0;
};

class IGameDataContainer : public engine::Asset {
public:
    void SetAllAiNameArray(std::vector<std::string> names) { AiNames = std::move(names); }
    const std::vector<std::string>& GetAllAiNameArray() const { return AiNames; }

    /// True for the second data set.
    bool bOrvelGameData = false;
    /// As they were when the set was written; AI cells are looked up in AiAsset instead.
    std::vector<std::string> AiNames;
    std::shared_ptr<AiNameSource> AiAsset;
};

/// One configuration data set, read by (table, row, column). Fill it in one of its two encodings, call LoadData, and
/// only read it from then on. A read never makes up a default: a cell that is missing, or of another type, throws.
class GameDataContainer final : public IGameDataContainer {
public:
    static constexpr std::string_view kExtension = ".dataset";
    /// A built-in data set, in the editor-made encoding.
    static std::shared_ptr<GameDataContainer> Decode(engine::AssetFile file);

    /// Parses every cell that is not plain text, so that a read in battle is one lookup. Throws at a broken cell.
    void LoadData();

    // These throw std::invalid_argument for an address that has no such cell.

    int GetGameDataInt(int table, int row, int column) const;
    /// Counted from 0; -1 for none.
    int GetGameDataList(int table, int row, int column) const { return GetGameDataInt(table, row, column); }
    float GetGameDataFloat(int table, int row, int column) const;
    /// The key by which to load the sprite.
    const std::optional<std::string>& GetGameDataSprite(int table, int row, int column) const;
    RowRef GetGameDataElement(int table, int row, int column) const;
    Color32 GetGameDataColor(int table, int row, int column) const;
    const engine::Curve& GetGameDataAnimationCurve(int table, int row, int column) const;

    // These throw std::out_of_range for a column that is missing or holds no text, and MissingDataError for a row.

    const std::string& GetGameDataString(int table, int row, int column) const;
    /// The index of the behaviour that the cell names, or -1.
    int GetGameDataTypeAI(int table, int row, int column) const;

    int GetGameDataCount(int table) const;
    /// 0 for a row that does not exist.
    int GetGameDataLinkCount(int table, int row) const;
    /// Nothing for an empty slot. Throws std::out_of_range for a link with fewer than two values.
    std::optional<DataLink> GetGameDataLink(int table, int row, int link) const;
    std::optional<DataLinkList> GetGameDataLinkList(int table, int row, int link) const;

    // Null or -1 for what does not exist in that encoding.

    DataScriptBase* GetGameData(int table, int row) const;
    DataTypeElement* GetGameData(std::string_view tableName) const;
    const PlaneGameData::ProtoDataScriptBase* GetGameDataProto(int table, int row) const;
    const PlaneGameData::ProtoDataTypeElement* GetGameDataProto(std::string_view tableName) const;
    int GetGroupIndex(std::string_view tableName) const;
    int FindRow(int table, std::string_view rowName) const;
    static int GetDataIndexProto(const PlaneGameData::ProtoDataTypeElement& table, std::string_view rowName);
    std::vector<std::string> GetGroupNames() const;

    /// Returns the curve's number.
    int AddAnimationCurve(engine::Curve curve);

    std::shared_ptr<ListContainer> dataListTypes;
    std::shared_ptr<ActorTypeList> actorTypeList;
    /// The editor-made encoding.
    std::vector<std::shared_ptr<DataTypeElement>> gameDataElements;
    bool useProtoData = false;
    /// The exchange encoding.
    std::shared_ptr<const PlaneGameData::ProtoGameDataContainer> protoGameDataContainer;
    std::vector<engine::Curve> AnimationCurves;

private:
    struct Address {
        int table, row, column;

        bool operator==(const Address&) const = default;
    };
    struct AddressHash {
        size_t operator()(const Address& at) const {
            return static_cast<size_t>(at.table) << 40 ^ static_cast<size_t>(at.row) << 12 ^ at.column;
        }
    };
    template <class Value>
    using Cache = std::unordered_map<Address, Value, AddressHash>;

    template <class Value>
    static const Value& Cached(const Cache<Value>& cache, Address at);

    // These answer from whichever encoding is in use.
    int TableCount() const;
    int ColumnCount(int table) const;
    DataType ColumnType(int table, int column) const;
    const std::string& LinkTarget(int table, int column) const;
    const std::string& CellText(Address at) const;
    const PlaneGameData::ProtoDataTypeElement& ProtoTable(int table) const;

    void ParseCell(Address at);
    int ParseGameDataInt(Address at) const;
    float ParseGameDataFloat(Address at) const;
    RowRef ParseGameDataElement(Address at) const;
    Color32 ParseGameDataColor(Address at) const;
    std::optional<std::string> ParseGameDataSprite(Address at) const;
    void IndexAiNames();

    Cache<int> _globalIntDict;
    Cache<float> _globalFloatDict;
    Cache<std::optional<std::string>> _globalStringDict;
    Cache<RowRef> _globalTwoTupleDict;
    Cache<Color32> _globalColorDict;
    std::unordered_map<std::string, int> _globalAiNameDict;
};
