/*
 * Compiles parsed tables into two containers, the main and the second data set, whose cells are
 * stored as text. Names are indexed first, then the sides of all tables get their columns and
 * blank rows, and after that cells and links are filled in, because a link needs the target row to
 * exist. Along the way the compiler collects the translatable texts by key, and the assets,
 * sprites and borrowed texts that cells mention. Bad content surfaces as a ContentError with its
 * source line.
 */
#include "content/tables/TableCompiler.h"

#include <fmt/format.h>
#include <fnmatch.h>

#include "content/tables/Placeholders.h"
#include "data/table/CellText.h"
#include "data/table/DataTypeElement.h"
#include "data/table/Positions.h"
#include "engine/core/base/Math.h"
#include "engine/core/base/Strings.h"

namespace content {
namespace {

using namespace engine;

// The client counts the rows of tables up to these numbers, and must find them even when they are empty.
constexpr size_t kLeastMainTables = 72;
constexpr size_t kLeastSecondTables = 134;

/// The container refuses to read this type, so reading a column that nobody declared fails aloud.
constexpr DataType kUnusedColumn = DataType::ElementTypeScene;

// Never shrinks the set. Each added table points back at its set, and its empty dataName marks the
// number as free for LayOut.
void PadTables(GameDataContainer& set, size_t count) {
    while (set.gameDataElements.size() < count) {
        set.gameDataElements.push_back(std::make_shared<DataTypeElement>());
        set.gameDataElements.back()->gameDataContainer = &set;
    }
}

std::shared_ptr<GameDataContainer> EmptySet(DataSet which) {
    auto set = std::make_shared<GameDataContainer>();
    set->bOrvelGameData = which == DataSet::eSecond;
    PadTables(*set, which == DataSet::eMain ? kLeastMainTables : kLeastSecondTables);
    return set;
}

void AddColumn(DataTypeElement& table, const ColumnSource& column) {
    // Columns may come in any order and leave gaps: with numbers 0 and 3 the table has four slots,
    // and 1 and 2 stay kUnusedColumn.
    const size_t count = std::max<size_t>(table.types.size(), column.index + 1);
    table.types.resize(count, kUnusedColumn);
    table.typeNames.resize(count);
    table.typeExports.resize(count);
    table.typePropertys.resize(count);
    table.types[column.index] = column.type->stored;
    table.typeNames[column.index] = table.typeExports[column.index] = column.name;
    table.typePropertys[column.index] = column.target;
}

Color32 ParseColor(std::string_view text) {
    if (text.empty()) return {};
    // Scales a channel from 0..1 to 0..255, so 0.2 becomes 51.
    const auto byte = [](float channel) { return static_cast<uint8_t>(RoundToInt(channel * UINT8_MAX)); };
    const Color color = Color::Parse(text);
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

std::string EncodeInt(std::string_view text) {
    if (!text.starts_with('#')) return std::to_string(text.empty() ? 0 : Parse<int32_t>(text));
    // Packs red, green and blue and drops alpha: 255, 128 and 0 give 16711680 + 32768 = 16744448.
    const Color32 color = ParseColor(text);
    return std::to_string(color.r << 16 | color.g << 8 | color.b);
}

/// Stored from 1, with 0 for none.
std::string EncodeEntry(const ListSource& list, std::string_view text) {
    if (text.empty()) return "0";
    const int index = PositionOf(list.entries, text);
    if (index < 0) throw FormatError(fmt::format("\"{}\" is none of {}", text, Join(list.entries, ", ")));
    return std::to_string(index + 1);
}

// A flag is a list of two, so "no" is stored as 1 and "yes" as 2. An empty flag counts as "no" and
// thus does not become the 0 that other lists use for none.
std::string EncodeFlag(std::string_view text) {
    static const ListSource kFlag{"Flag", {"no", "yes"}};
    return EncodeEntry(kFlag, text.empty() ? "no" : text);
}

std::string EncodeSprite(std::string_view key) {
    if (key.empty()) return {};
    const size_t open = key.find('[');
    if (open == std::string_view::npos || !key.ends_with(']')) throw FormatError("a sprite is written Sheet[name]");
    // For "Icons[sword]" open is 5 and the size 12, so the name has 12 - 5 - 2 = 5 characters.
    return cell_text::FromSprite(key.substr(0, open), key.substr(open + 1, key.size() - open - 2));
}

// The cell keeps the row's name, not its number; the lookup just proves that the row exists.
std::string EncodeLink(const TableSource& target, const std::string& rowName) {
    if (PositionOf(target.rows, rowName, &RowSource::name) >= 0) return rowName;
    throw FormatError(fmt::format("{} has no row {}", target.name, rowName));
}

// Skips padding rows, so "*" links to real rows alone, in table order.
std::vector<int> MatchRows(const TableSource& table, const std::string& pattern, const SourceLine& where) {
    std::vector<int> rows;
    for (int row = 0; row < std::ssize(table.rows); ++row) {
        if (!table.rows[row].padding && fnmatch(pattern.c_str(), table.rows[row].name.c_str(), 0) == 0)
            rows.push_back(row);
    }
    if (rows.empty()) throw ContentError(where, fmt::format("{} has no row {}", table.name, pattern));
    return rows;
}

}  // namespace

TableCompiler::TableCompiler(std::vector<TableSource> tables)
    : mTables_(std::move(tables)), mMain_(EmptySet(DataSet::eMain)), mSecond_(EmptySet(DataSet::eSecond)) {
    // The indexes hold pointers into mTables_, which must not change from here on.
    IndexNames();
    for (const TableSource& table : mTables_) {
        for (int side = 0; side < std::ssize(table.sides); ++side) LayOut(table, side);
    }
    // Starts after all tables are laid out, since AddLinks takes pointers to rows of tables that
    // may come later in the list.
    for (const TableSource& table : mTables_) {
        for (int row = 0; row < std::ssize(table.rows); ++row) FillRow(table, row);
    }
}

void TableCompiler::IndexNames() {
    const auto index = [](auto& byName, const auto& source) {
        // try_emplace leaves the first entry in place, so the message can name where the earlier
        // one stands.
        const auto [entry, added] = byName.try_emplace(source.name, &source);
        if (added) return;
        throw ContentError(source.where, fmt::format("{} is also in {}", source.name, entry->second->where.ToText()));
    };
    std::map<std::string, const TableSource*> byId;
    for (const TableSource& table : mTables_) {
        index(mByName_, table);
        for (const ListSource& list : table.lists) index(mLists_, list);
        if (table.id.empty()) continue;
        if (const auto [entry, added] = byId.try_emplace(table.id, &table); !added) {
            throw ContentError(table.where, fmt::format("the id {} is also {}'s", table.id, entry->second->name));
        }
    }
}

void TableCompiler::LayOut(const TableSource& source, int side) {
    const auto& [id, where] = source.sides[side];
    GameDataContainer& set = *Set(id.set);
    // Makes room up to this number; the numbers skipped on the way remain empty tables.
    PadTables(set, id.number + 1);
    DataTypeElement& table = *set.gameDataElements[id.number];
    if (!table.dataName.empty()) throw ContentError(where, fmt::format("{} has this number already", table.dataName));
    table.dataName = table.exportName = source.name;

    for (const ColumnSource& column : source.columns) {
        if (column.side != side) continue;
        // Looked up just to check the target, so that a bad one is reported at the column's line
        // even if the table has no rows.
        if (column.type->kind == CellKind::eLink) FindTable(column.target, id.set, column.fallback.where);
        if (column.type->kind == CellKind::eList) FindList(column.target, column.fallback.where);
        AddColumn(table, column);
    }
    // Padding rows get an object as well, so a row has the same position here as in the source;
    // RowIn depends on that.
    for (const RowSource& rowSource : source.rows) {
        DataScriptBase& row = *table.gameDataElements.emplace_back(std::make_shared<DataScriptBase>());
        row.gameDataContainer = &set;
        row.dataName = rowSource.name;
        row.typeName = id.number;
        row.propertyValue.resize(table.types.size());
    }
}

void TableCompiler::FillRow(const TableSource& table, int row) {
    for (const ColumnSource& column : table.columns) {
        RowIn(table, column.side, row)->propertyValue[column.index] = Encode(table, row, column);
    }
    for (const LinkSource& link : table.rows[row].links) AddLinks(table, row, link);
}

void TableCompiler::AddLinks(const TableSource& table, int row, const LinkSource& link) {
    const auto filled = [&](const std::string& text) { return FillPlaceholders({text, link.where}, table, row); };
    const DataSet set = table.sides[link.side].id.set;
    const TableSource& target = FindTable(link.table, set, link.where);

    std::vector<int> values;
    for (const std::string& text : link.values) {
        const auto value = TryParse<int32_t>(filled(text));
        if (!value) throw ContentError(link.where, fmt::format("\"{}\" is no whole number", filled(text)));
        values.push_back(*value);
    }
    // Pads with zeros to what the target table asks for and never cuts: {5} with linkValues 3
    // becomes {5, 0, 0}.
    values.resize(std::max<size_t>(values.size(), target.linkValues));

    DataScriptBase& from = *RowIn(table, link.side, row);
    // A pattern may match several rows; each gets its own link with the same values. extraLinks
    // and extraValues grow together, so equal positions belong together.
    for (const int linked : MatchRows(target, filled(link.row), link.where)) {
        from.extraLinks.push_back(RowIn(target, target.SideIn(set), linked));
        from.extraValues.push_back({values});
    }
}

// Works once LayOut has run for this side of the table; before that the row is not there.
const std::shared_ptr<DataScriptBase>& TableCompiler::RowIn(const TableSource& table, int side, int row) const {
    const TableId id = table.sides[side].id;
    return Set(id.set)->gameDataElements[id.number]->gameDataElements[row];
}

std::string TableCompiler::Encode(const TableSource& table, int row, const ColumnSource& column) {
    CellSource cell = CellOf(table.rows[row], column);
    const CellKind kind = column.type->kind;
    // EncodeText has to compare the text before and after filling, so it gets the unfilled cell.
    if (kind == CellKind::eText) return EncodeText(table, row, column, cell);

    const std::string& text = cell.text = FillPlaceholders(cell, table, row);
    const DataSet set = table.sides[column.side].id.set;
    if (!text.empty() && (kind == CellKind::eSprite || kind == CellKind::eAsset || kind == CellKind::eAi)) {
        // Keeps the first place for a key that several cells mention.
        mReferences_.try_emplace(fmt::format("{}\t{}", column.type->word, text), cell.where);
    }
    try {
        switch (kind) {
            using enum CellKind;
            case eInt:
                return EncodeInt(text);
            case eFloat:
                return cell_text::FromFloat(text.empty() ? 0.f : Parse<float>(text));
            case eFlag:
                return EncodeFlag(text);
            case eList:
                return EncodeEntry(FindList(column.target, cell.where), text);
            case eSprite:
                return EncodeSprite(text);
            case eColor:
                return cell_text::FromColor(ParseColor(text));
            case eCurve:
                return text.empty() ? "" : std::to_string(Set(set)->AddAnimationCurve(Curve::Parse(text)));
            case eLink:
                return text.empty() ? "" : EncodeLink(FindTable(column.target, set, cell.where), text);
            default:
                return text;
        }
    } catch (const FormatError& error) {
        // FormatError speaks of the text alone; the column, row and line are added here.
        throw ContentError(cell.where, fmt::format("{} of {}: {}", column.name, table.rows[row].name, error.what()));
    }
}

std::string TableCompiler::EncodeText(const TableSource& table, int row, const ColumnSource& column,
                                      const CellSource& cell) {
    const std::string text = FillPlaceholders(cell, table, row);
    if (text.empty()) return {};
    // "@Key" borrows a text from elsewhere: the cell holds the key without "@", and nothing is
    // added to mTexts_.
    if (text.starts_with('@')) {
        mReferences_.try_emplace("text\t" + text.substr(1), cell.where);
        return text.substr(1);
    }
    // Rows that take a text unchanged from a template or a default share its key, so it is translated once.
    const std::string& author = text == cell.text ? cell.author : table.rows[row].name;
    // In table Items, column Title: a template Weapon's unchanged text has the key
    // Items.Weapon.Title, a default's has Items.Title, and text changed by a placeholder in row
    // Sword has Items.Sword.Title.
    const std::string key = fmt::format("{}.{}{}{}", table.name, author, author.empty() ? "" : ".", column.name);
    mTexts_[key] = {key, ReplaceAll(text, "\\n", "\n"), cell.where};
    return key;
}

const ListSource& TableCompiler::FindList(const std::string& name, const SourceLine& where) const {
    const auto found = mLists_.find(name);
    if (found == mLists_.end()) throw ContentError(where, fmt::format("there is no list {}", name));
    return *found->second;
}

const TableSource& TableCompiler::FindTable(const std::string& name, DataSet set, const SourceLine& where) const {
    const auto found = mByName_.find(name);
    if (found == mByName_.end()) throw ContentError(where, fmt::format("there is no table {}", name));
    // AddLinks takes the target's row from the caller's own set, so a table without a side there
    // cannot be linked to.
    if (found->second->SideIn(set) < 0) {
        throw ContentError(where, fmt::format("a link stays within its set: give {} a twin with \"{} <number>\"", name,
                                              set == DataSet::eMain ? "main" : "second"));
    }
    return *found->second;
}

}  // namespace content
