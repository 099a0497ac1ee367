/*
 * Answers reads of a configuration data set by table, row and column, whichever of two encodings
 * holds it. LoadData walks the cells, and ParseCell turns the text of typed columns into values in
 * hash maps keyed by cell address, so that the typed reads are lookups through Cached. Text
 * columns stay out of the maps and are read from the rows on each call. Small accessors near the
 * end pick the encoding by useProtoData. A later change to the rows reaches the cached values only
 * through another LoadData.
 */
#include "data/table/GameDataContainer.h"

#include "data/table/CellText.h"
#include "data/table/DataTypeElement.h"
#include "data/table/GameDataBuffer.h"
#include "data/table/GameDataProto.pb.h"
#include "data/table/Positions.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Strings.h"

using PlaneGameData::ProtoDataScriptBase;
using PlaneGameData::ProtoDataTypeElement;

namespace {

template <class Items>
bool Has(const Items& items, int index) {
    return index >= 0 && index < static_cast<int>(items.size());
}

/// Repeated fields end the program at a bad index, and downloaded bytes may hold anything.
template <class Items>
decltype(auto) At(const Items& items, int index) {
    if (!Has(items, index)) throw std::out_of_range(fmt::format("no entry {} among {}", index, items.size()));
    // decltype(auto) passes on the container's own reference, which lets CellText and LinkTarget
    // return text without a copy.
    return items[index];
}

template <class Row>
const Row& Existing(const Row* found, int table, int row) {
    if (!found) throw MissingDataError(fmt::format("table {} has no row {}", table, row));
    return *found;
}

// Lists the types that GetGameDataString may read; a new text type has to be added here. Sprites
// are absent because ParseCell turns their text into a cached key.
bool HoldsText(DataType type) {
    using enum DataType;
    return type == ElementTypeString || type == ElementTypeAI || type == ElementTypeTexture ||
           type == ElementTypePrefeb || type == ElementTypeMesh || type == ElementTypeShader ||
           type == ElementTypeAsset;
}

}  // namespace

std::shared_ptr<GameDataContainer> GameDataContainer::Decode(engine::AssetFile file) {
    return GameDataBuffer(std::move(file.bytes)).ToEditorMadeContainer();
}

void GameDataContainer::LoadData() {
    // Clearing comes first because emplace keeps an entry that is already there, and IndexAiNames
    // would take the names of an earlier load for duplicates.
    _globalIntDict.clear();
    _globalFloatDict.clear();
    _globalStringDict.clear();
    _globalTwoTupleDict.clear();
    _globalColorDict.clear();
    _globalAiNameDict.clear();
    for (int table = 0; table < TableCount(); ++table) {
        for (int row = 0; row < GetGameDataCount(table); ++row) {
            for (int column = 0; column < ColumnCount(table); ++column) ParseCell({table, row, column});
        }
    }
    IndexAiNames();
}

void GameDataContainer::ParseCell(Address at) {
    switch (ColumnType(at.table, at.column)) {
        using enum DataType;
        case ElementTypeInt:
            _globalIntDict[at] = ParseGameDataInt(at);
            break;
        case ElementDataList:
            // Cells count list entries from 1: "3" becomes 2, while "0" or text that is no number
            // becomes -1 for none.
            _globalIntDict[at] = ParseGameDataInt(at) - 1;
            break;
        case ElementDataTypeElement:
            _globalTwoTupleDict.emplace(at, ParseGameDataElement(at));
            break;
        case ElementTypeColor:
            _globalColorDict.emplace(at, ParseGameDataColor(at));
            break;
        case ElementTypeFloat:
            _globalFloatDict.emplace(at, ParseGameDataFloat(at));
            break;
        case ElementTypeSprite:
            // An optional without a value is stored too, so reading such a cell returns it instead
            // of throwing.
            _globalStringDict.emplace(at, ParseGameDataSprite(at));
            break;
        case ElementTypeAnimatinCurve:
            // Text that is no number leaves no entry, so the read throws instead of returning
            // curve 0.
            if (const auto number = engine::TryParse<int32_t>(CellText(at))) _globalIntDict[at] = *number;
            break;
        default:
            break;
    }
}

int GameDataContainer::ParseGameDataInt(Address at) const {
    return engine::TryParse<int32_t>(CellText(at)).value_or(0);
}

float GameDataContainer::ParseGameDataFloat(Address at) const {
    using cell_text::OnBadByte;
    // The two encodings pass different policies, so the same malformed text can have different
    // results in them.
    return cell_text::ToFloat(CellText(at), useProtoData ? OnBadByte::eThrow : OnBadByte::eKeepEarlier);
}

RowRef GameDataContainer::ParseGameDataElement(Address at) const {
    const int target = GetGroupIndex(LinkTarget(at.table, at.column));
    // The column names the target table and the cell names the row. An unknown table gives {-1,
    // -1}, and a table found at 4 without such a row gives {4, -1}. The test has to come before
    // FindRow, which throws for table -1.
    return target < 0 ? RowRef{} : RowRef{target, FindRow(target, CellText(at))};
}

Color32 GameDataContainer::ParseGameDataColor(Address at) const {
    return cell_text::ToColor(CellText(at));
}

std::optional<std::string> GameDataContainer::ParseGameDataSprite(Address at) const {
    return cell_text::ToSpriteKey(CellText(at));
}

void GameDataContainer::IndexAiNames() {
    if (!AiAsset) return;
    for (const std::string& name : AiAsset->BehaviourNames()) {
        // size() is taken before the insertion, so the names get 0, 1, 2 and so on. A duplicate
        // has to throw, because skipping it would shift every later index away from its position
        // in BehaviourNames.
        if (!_globalAiNameDict.try_emplace(name, _globalAiNameDict.size()).second) {
            throw std::invalid_argument(fmt::format("two AI behaviours are named \"{}\"", name));
        }
    }
}

// A miss can mean a wrong address, a column whose type is kept elsewhere, or a curve cell without
// a number. The reference holds until the next LoadData clears the map.
template <class Value>
const Value& GameDataContainer::Cached(const Cache<Value>& cache, Address at) {
    const auto found = cache.find(at);
    if (found == cache.end()) throw std::invalid_argument(fmt::format("({}, {}, {})", at.table, at.row, at.column));
    return found->second;
}

// List and curve columns share this map, so their cells can be read here too.
int GameDataContainer::GetGameDataInt(int table, int row, int column) const {
    return Cached(_globalIntDict, {table, row, column});
}

float GameDataContainer::GetGameDataFloat(int table, int row, int column) const {
    return Cached(_globalFloatDict, {table, row, column});
}

const std::optional<std::string>& GameDataContainer::GetGameDataSprite(int table, int row, int column) const {
    return Cached(_globalStringDict, {table, row, column});
}

RowRef GameDataContainer::GetGameDataElement(int table, int row, int column) const {
    const Address at{table, row, column};
    // The warning does not replace the exception: Cached still throws for the missing address.
    if (!_globalTwoTupleDict.contains(at)) {
        engine::Log::Warning("GetGameDataElement Error group {0} data {1} value {2}", table, row, column);
    }
    return Cached(_globalTwoTupleDict, at);
}

Color32 GameDataContainer::GetGameDataColor(int table, int row, int column) const {
    return Cached(_globalColorDict, {table, row, column});
}

// The cell holds the curve's position: "2" picks the third curve, and a number outside the list
// throws std::out_of_range.
const engine::Curve& GameDataContainer::GetGameDataAnimationCurve(int table, int row, int column) const {
    return At(AnimationCurves, GetGameDataInt(table, row, column));
}

const std::string& GameDataContainer::GetGameDataString(int table, int row, int column) const {
    // The type is checked before the row, so a wrong column throws std::out_of_range even when the
    // row is missing as well.
    if (!HoldsText(ColumnType(table, column))) throw std::out_of_range("not default");
    return CellText({table, row, column});
}

// The name is looked up on each call. Without an AiAsset the index is empty, and every name gives
// -1.
int GameDataContainer::GetGameDataTypeAI(int table, int row, int column) const {
    const auto found = _globalAiNameDict.find(GetGameDataString(table, row, column));
    return found == _globalAiNameDict.end() ? -1 : found->second;
}

int GameDataContainer::GetGameDataCount(int table) const {
    if (useProtoData) return ProtoTable(table).gamedataelements_size();
    return std::ssize(At(gameDataElements, table)->gameDataElements);
}

int GameDataContainer::GetGameDataLinkCount(int table, int row) const {
    // Each lookup gives null in the other encoding, so at most one of them answers. Empty slots
    // are counted as well.
    if (const auto* found = GetGameDataProto(table, row)) return found->extralinks_size();
    if (const auto* found = GetGameData(table, row)) return std::ssize(found->extraLinks);
    return 0;
}

std::optional<DataLink> GameDataContainer::GetGameDataLink(int table, int row, int link) const {
    const auto found = GetGameDataLinkList(table, row, link);
    if (!found) return std::nullopt;
    return DataLink{found->table, found->row, found->Value(0), found->Value(1)};
}

// A link knows its target by table number and name, so the row is searched for on each call and is
// -1 when no row has that name.
std::optional<DataLinkList> GameDataContainer::GetGameDataLinkList(int table, int row, int link) const {
    if (useProtoData) {
        const ProtoDataScriptBase& from = Existing(GetGameDataProto(table, row), table, row);
        const ProtoDataScriptBase& to = At(from.extralinks(), link);
        const auto& values = At(from.extravalues(), link).valuelist();
        return DataLinkList{to.typename_(), FindRow(to.typename_(), to.dataname()), {values.begin(), values.end()}};
    }
    const DataScriptBase& from = Existing(GetGameData(table, row), table, row);
    const auto to = At(from.extraLinks, link).lock();
    if (!to) return std::nullopt;
    return DataLinkList{to->typeName, FindRow(to->typeName, to->dataName), At(from.extraValues, link).valueList};
}

// The container's row list keeps ownership, so the pointer must not outlive the row.
DataScriptBase* GameDataContainer::GetGameData(int table, int row) const {
    if (useProtoData || !Has(gameDataElements, table)) return nullptr;
    const auto& rows = gameDataElements[table]->gameDataElements;
    return Has(rows, row) ? rows[row].get() : nullptr;
}

DataTypeElement* GameDataContainer::GetGameData(std::string_view tableName) const {
    const int table = useProtoData ? -1 : GetGroupIndex(tableName);
    return table < 0 ? nullptr : gameDataElements[table].get();
}

const ProtoDataScriptBase* GameDataContainer::GetGameDataProto(int table, int row) const {
    // The table is tested here because ProtoTable throws for a bad number, while this method
    // answers null.
    if (!useProtoData || !Has(protoGameDataContainer->gamedataelements(), table)) return nullptr;
    const auto& rows = ProtoTable(table).gamedataelements();
    return Has(rows, row) ? &rows[row] : nullptr;
}

const ProtoDataTypeElement* GameDataContainer::GetGameDataProto(std::string_view tableName) const {
    const int table = useProtoData ? GetGroupIndex(tableName) : -1;
    return table < 0 ? nullptr : &ProtoTable(table);
}

int GameDataContainer::GetGroupIndex(std::string_view tableName) const {
    if (!useProtoData) return PositionOf(gameDataElements, tableName, &DataTypeElement::dataName);
    return PositionOf(protoGameDataContainer->gamedataelements(), tableName, &ProtoDataTypeElement::dataname);
}

int GameDataContainer::GetDataIndexProto(const ProtoDataTypeElement& table, std::string_view rowName) {
    return PositionOf(table.gamedataelements(), rowName, &ProtoDataScriptBase::dataname);
}

std::vector<std::string> GameDataContainer::GetGroupNames() const {
    return NamesOf(gameDataElements, &DataTypeElement::dataName);
}

// Appending leaves the numbers that cells already hold valid.
int GameDataContainer::AddAnimationCurve(engine::Curve curve) {
    AnimationCurves.push_back(std::move(curve));
    return std::ssize(AnimationCurves) - 1;
}

int GameDataContainer::TableCount() const {
    return useProtoData ? protoGameDataContainer->gamedataelements_size() : std::ssize(gameDataElements);
}

int GameDataContainer::ColumnCount(int table) const {
    return useProtoData ? ProtoTable(table).types_size() : std::ssize(At(gameDataElements, table)->types);
}

DataType GameDataContainer::ColumnType(int table, int column) const {
    if (useProtoData) return static_cast<DataType>(At(ProtoTable(table).types(), column));
    return At(At(gameDataElements, table)->types, column);
}

const std::string& GameDataContainer::LinkTarget(int table, int column) const {
    if (useProtoData) return At(ProtoTable(table).typepropertys(), column);
    return At(At(gameDataElements, table)->typePropertys, column);
}

// A missing row throws MissingDataError, and a row with too few cells std::out_of_range, so
// LoadData can fail on a short row.
const std::string& GameDataContainer::CellText(Address at) const {
    const auto [table, row, column] = at;
    if (useProtoData) return At(Existing(GetGameDataProto(table, row), table, row).propertyvalue(), column);
    return At(Existing(GetGameData(table, row), table, row).propertyValue, column);
}

// Gives -1 only for an unknown name; a table number out of range throws.
int GameDataContainer::FindRow(int table, std::string_view rowName) const {
    if (useProtoData) return GetDataIndexProto(ProtoTable(table), rowName);
    return At(gameDataElements, table)->GetDataIndex(rowName);
}

// The pointer is not tested, so useProtoData may be true only while protoGameDataContainer is set.
const ProtoDataTypeElement& GameDataContainer::ProtoTable(int table) const {
    return At(protoGameDataContainer->gamedataelements(), table);
}
