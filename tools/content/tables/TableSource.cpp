/*
 * Parses the text of a table file into a TableSource. The parser goes line by line and splits each
 * into words: a line at the margin starts a statement, and an indented one continues the columns,
 * template or row opened before it, as mInColumns_ and mRow_ remember. Order matters, since cells
 * are checked against the columns read so far and templates are copied into rows at once.
 * Placeholders, cell values and link targets stay unchecked text here. The first mistake ends the
 * parse with a ContentError at the current line.
 */
#include "content/tables/TableSource.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <span>
#include <utility>

#include "content/tables/Words.h"
#include "data/table/Positions.h"
#include "engine/core/base/Files.h"
#include "engine/core/base/Strings.h"

namespace content {
namespace {

using enum CellKind;
using enum DataType;
using Words = std::span<const Word>;

// The word in a table file, how a cell is encoded, the type stored in the data set, and the C++
// type for the generated header. Flags are stored as lists.
constexpr ColumnType kColumnTypes[] = {
    {"int", eInt, ElementTypeInt, "int"},
    {"float", eFloat, ElementTypeFloat, "float"},
    {"flag", eFlag, ElementDataList, "bool"},
    {"list", eList, ElementDataList, "int"},
    {"text", eText, ElementTypeString, "std::string"},
    {"string", eString, ElementTypeString, "std::string"},
    {"prefab", eAsset, ElementTypePrefeb, "std::string"},
    {"texture", eAsset, ElementTypeTexture, "std::string"},
    {"asset", eAsset, ElementTypeAsset, "std::string"},
    {"sprite", eSprite, ElementTypeSprite, "SpriteCell"},
    {"link", eLink, ElementDataTypeElement, "RowRef"},
    {"ai", eAi, ElementTypeAI, "AiCell"},
    {"color", eColor, ElementTypeColor, "Color32"},
    {"curve", eCurve, ElementTypeAnimatinCurve, "engine::Curve"},
};

/// Far above any real table, column or row number; it keeps a slip of the finger from filling the memory.
constexpr int kHighestNumber = 9999;

/// A line that starts at the margin is a statement, and the indented lines after it belong to it.
class TableParser {
public:
    // The file's name is the table's name: "Items.table" gives Items. mWhere_ is set before Name
    // runs, because a refusal reports it.
    explicit TableParser(const std::string& fileName) : mWhere_{std::make_shared<const std::string>(fileName), 1} {
        mTable_.name = Name(std::filesystem::path(fileName).stem().string());
        mTable_.where = mWhere_;
    }

    // Moves the table out, so a parser serves one file. A file with nothing but lists is complete
    // without a side.
    TableSource Parse(std::string_view source) {
        ReadLines(source);
        if (mTable_.sides.empty() && mTable_.lists.empty()) {
            throw engine::ContentError(mTable_.where, "a table starts with \"main <number>\" or \"second <number>\"");
        }
        return std::move(mTable_);
    }

private:
    template <class... Arguments>
    [[noreturn]] void Refuse(fmt::format_string<Arguments...> reason, Arguments&&... arguments) const {
        throw engine::ContentError(mWhere_, fmt::format(reason, std::forward<Arguments>(arguments)...));
    }

    const std::string& Text(Words words, size_t index, std::string_view what) const {
        if (index >= words.size() || !words[index].name.empty()) Refuse("{} is missing", what);
        return words[index].text;
    }

    std::string Name(std::string text) const {
        if (!IsName(text)) Refuse("\"{}\" is no name: use a capital, then letters, digits and \"_\"", text);
        return text;
    }

    /// The configuration's names may start with a small letter.
    std::string Identifier(std::string text) const {
        const bool word = !text.empty() && !std::isdigit(static_cast<unsigned char>(text.front())) &&
                          std::ranges::all_of(text, [](unsigned char c) { return std::isalnum(c) || c == '_'; });
        if (!word) Refuse("\"{}\" is no id: use letters, digits and \"_\"", text);
        return text;
    }

    int Position(std::string_view text) const {
        const int number = engine::TryParse<int32_t>(text).value_or(-1);
        if (number < 0 || number > kHighestNumber) Refuse("\"{}\" is no number from 0 to {}", text, kHighestNumber);
        return number;
    }

    void ReadLines(std::string_view source) {
        for (const std::string& line : engine::Split(source, '\n')) {
            const std::vector<Word> words = ReadWords(line, mWhere_);
            const bool indented = line.starts_with(' ') || line.starts_with('\t');
            // A blank line is counted but closes nothing, so a row's body may go on after it.
            if (!words.empty()) indented ? ReadIndented(words) : ReadStatement(words);
            ++mWhere_.line;
        }
    }

    void Include(const std::string& name) {
        if (mWhere_.file != mTable_.where.file) Refuse("an included file cannot include another");
        const std::filesystem::path file = std::filesystem::path(*mWhere_.file).parent_path() / name;
        const auto source = engine::ReadFile(file);
        if (!source) Refuse("there is no file {}", name);
        // Messages about the included lines carry their own file and line; the outer position
        // returns afterwards. The included statements go into this same table.
        const auto outer = std::exchange(mWhere_, {std::make_shared<const std::string>(file.string()), 1});
        ReadLines(*source);
        mWhere_ = outer;
    }

    void ReadStatement(Words words) {
        // Ends the block before: an indented line after, say, a list has nothing to join and is
        // refused. It also drops the pointer before the rows can grow and move.
        mRow_ = nullptr;
        mInColumns_ = false;
        const Word& first = words.front();
        if (first.Is("main")) return ReadSide(DataSet::eMain, words);
        if (first.Is("second")) return ReadSide(DataSet::eSecond, words);
        if (first.Is("include")) return Include(Text(words, 1, "the file's name"));
        if (first.Is("list")) return ReadList(words);
        if (first.Is("id")) return ReadId(words);
        if (first.Is("order")) return ReadOrder(words.subspan(1));
        if (first.Is("template")) return ReadTemplate(words);
        if (!first.Is("linkvalues")) return ReadRow(words);
        mTable_.linkValues = Position(Text(words, 1, "the number of values"));
    }

    void ReadIndented(Words words) {
        if (mInColumns_) return ReadColumn(words);
        if (!mRow_) Refuse("an indented line must follow \"main\", \"second\", a template or a row");
        ReadRowBody(words, {});
    }

    void ReadId(Words words) {
        if (!mTable_.id.empty()) Refuse("the table has an id already");
        // Columns check for the table's id as they are read, so it has to be known by then.
        if (!mTable_.columns.empty()) Refuse("a table's id comes before its columns");
        mTable_.id = Identifier(Text(words, 1, "the table's id"));
    }

    void ReadSide(DataSet set, Words words) {
        if (mTable_.SideIn(set) >= 0) Refuse("the table already has a number in this set");
        mTable_.sides.push_back({{set, Position(Text(words, 1, "the table's number"))}, mWhere_});
        mInColumns_ = true;
    }

    void ReadColumn(Words words) {
        ColumnSource column;
        column.side = std::ssize(mTable_.sides) - 1;
        column.index = Position(Text(words, 0, "the column's number"));
        column.name = Name(Text(words, 1, "the column's name"));
        column.type = ColumnType::Find(Text(words, 2, "the column's type"));
        if (!column.type) Refuse("\"{}\" is no type of column", words[2].text);
        // Text has proved that three words exist. Further parts are then cut from the front: "3
        // Target link Items id GOAL = Sword" leaves "id GOAL = Sword" after the table's name, and
        // then "= Sword".
        words = words.subspan(3);
        if (column.type->kind == eLink || column.type->kind == eList) {
            column.target = Name(Text(words, 0, "the name of its table or list"));
            words = words.subspan(1);
        }
        if (!words.empty() && words[0].Is("id")) {
            if (mTable_.id.empty()) Refuse("a column has an id only in a table that has one");
            column.id = Identifier(Text(words, 1, "the column's id"));
            words = words.subspan(2);
        }
        if (!words.empty() && (words.size() != 2 || !words[0].Is("=")))
            Refuse("only \"id <id>\" and \"= <default>\" may follow the type");
        // The default carries the column's line, which later errors about the column's target also
        // use.
        column.fallback = {words.empty() ? "" : words[1].text, mWhere_};

        for (const ColumnSource& other : mTable_.columns) {
            // A number may be used again on the other side, but a name or id is unique across
            // both.
            const bool samePlace = other.side == column.side && other.index == column.index;
            if (samePlace || other.name == column.name) Refuse("{} has this name or number already", other.name);
            if (!column.id.empty() && other.id == column.id) Refuse("{} has this id already", other.name);
        }
        mTable_.columns.push_back(std::move(column));
    }

    void ReadList(Words words) {
        ListSource list{Name(Text(words, 1, "the list's name")), {}, mWhere_};
        for (const Word& entry : words.subspan(2)) list.entries.push_back(Name(entry.text));
        mTable_.lists.push_back(std::move(list));
    }

    void ReadOrder(Words words) {
        // A new order replaces the old one, and a bare "order" leaves none. It applies to the
        // first line of a row, not to templates or indented lines.
        mOrder_.clear();
        for (const Word& word : words) mOrder_.push_back(CellName(word.text));
    }

    void ReadTemplate(Words words) {
        const std::string name = ClaimName(Name(Text(words, 1, "the template's name")));
        // mTemplates_ is a map, so this pointer stays valid as templates are added.
        mRow_ = &(mTemplates_[name] = {.name = name, .where = mWhere_});
        ReadRowBody(Inherit(words.subspan(2)), {});
    }

    /// "Name", "Name@7" for a pinned row, or "-" for one that nothing links to.
    void ReadRow(Words words) {
        if (mTable_.sides.empty()) Refuse("rows come after \"main\" or \"second\" and the columns");
        const std::vector<std::string> head = engine::Split(Text(words, 0, "the row's name"), '@');
        const bool pinned = head.size() > 1;
        // Padding comes before the naming, so "-@7" becomes Row7.
        if (pinned) PadTo(Position(head[1]));
        const std::string name = head[0] == "-" ? fmt::format("Row{}", mTable_.rows.size()) : Name(head[0]);
        mRow_ = &mTable_.rows.emplace_back(RowSource{.name = ClaimName(name), .pinned = pinned, .where = mWhere_});
        // Inherited cells go in first so that the row's own can replace them.
        ReadRowBody(Inherit(words.subspan(1)), mOrder_);
    }

    void PadTo(size_t number) {
        auto& rows = mTable_.rows;
        if (rows.size() > number) Refuse("this is row {}, but it is pinned to {}", rows.size(), number);
        // With 4 rows and a pin to 7, this adds Unused4, Unused5 and Unused6, and the pinned row
        // then gets position 7.
        while (rows.size() < number) {
            rows.push_back(
                {.name = ClaimName(fmt::format("Unused{}", rows.size())), .padding = true, .where = mWhere_});
        }
    }

    // Rows and templates share one set of names, which keeps apart the text keys that
    // TableCompiler builds from either.
    std::string ClaimName(std::string name) {
        if (!mNames_.insert(name).second) Refuse("a row or template is named {} already", name);
        return name;
    }

    /// Takes over the cells and links of the templates after ":", and returns the words that follow them.
    Words Inherit(Words words) {
        if (words.empty() || !words.front().Is(":")) return words;
        for (const std::string& name : engine::Split(Text(words, 1, "the template's name"), ',')) {
            const auto base = mTemplates_.find(name);
            // A template is in the map before the rest of its own line is read, so one that names
            // itself has to be caught.
            if (base == mTemplates_.end() || &base->second == mRow_) Refuse("no template \"{}\" stands above", name);
            // In ": A,B" the cells of B replace those of A, while the links of both add up. A
            // copied cell keeps its author, by which TableCompiler shares text keys.
            for (const auto& [column, cell] : base->second.cells) mRow_->cells[column] = cell;
            mRow_->links.insert(mRow_->links.end(), base->second.links.begin(), base->second.links.end());
        }
        return words.subspan(2);
    }

    /// Cells, and then any number of links.
    void ReadRowBody(Words words, std::span<const std::string> order) {
        const auto nextLink = [&](size_t from) {
            while (from < words.size() && !words[from].Is("+") && !words[from].Is("+twin")) ++from;
            return from;
        };
        // In "5 7 + Items.Sword 2 + Items.Bow" the links start at 2 and 5: two words are cells,
        // and the first link gets three words.
        ReadCells(words.first(nextLink(0)), order);
        for (size_t at = nextLink(0); at < words.size(); at = nextLink(at + 1)) {
            ReadLink(words.subspan(at, nextLink(at + 1) - at));
        }
    }

    void ReadCells(Words words, std::span<const std::string> order) {
        size_t place = 0;
        for (const Word& word : words) {
            if (word.name.empty() && place == order.size())
                Refuse("\"{}\" has no column: write Column=value", word.text);
            // Named cells do not use up a place: with the order Price Level, "5 Name=x 7" sets
            // Price to 5 and Level to 7.
            const std::string name = word.name.empty() ? order[place++] : CellName(word.name);
            // A bare "-" empties an inherited or default value; a quoted one is the character
            // itself.
            const bool blank = !word.quoted && word.text == "-";
            mRow_->cells[name] = {blank ? "" : word.text, mWhere_, mRow_->name};
        }
    }

    std::string CellName(std::string name) const {
        if (!name.starts_with('$') && !mTable_.FindColumn(name)) Refuse("{} has no column {}", mTable_.name, name);
        return name;
    }

    void ReadLink(Words words) {
        const std::vector<std::string> target = engine::Split(Text(words, 1, "the link's Table.Row"), '.');
        if (target.size() != 2) Refuse("a link names its target as Table.Row");
        // "+" links from the first side and "+twin" from the second. The row may hold a pattern or
        // placeholders, which TableCompiler resolves.
        LinkSource link{words[0].Is("+twin") ? 1 : 0, target[0], target[1], {}, mWhere_};
        if (link.side >= std::ssize(mTable_.sides)) Refuse("the table has no twin in the other set");
        for (size_t i = 2; i < words.size(); ++i) link.values.push_back(Text(words, i, "a link's value"));
        mRow_->links.push_back(std::move(link));
    }

    TableSource mTable_;
    engine::SourceLine mWhere_;
    std::map<std::string, RowSource> mTemplates_;
    std::set<std::string> mNames_;
    std::vector<std::string> mOrder_;
    /// The row or template that indented lines add to.
    RowSource* mRow_ = nullptr;
    bool mInColumns_ = false;
};

}  // namespace

// Points into a constant table, so the result stays valid for the whole run; null if no type has
// this word.
const ColumnType* ColumnType::Find(std::string_view word) {
    const int index = PositionOf(kColumnTypes, word, &ColumnType::word);
    return index < 0 ? nullptr : &kColumnTypes[index];
}

TableSource TableSource::Parse(std::string_view source, const std::string& fileName) {
    return TableParser(fileName).Parse(source);
}

// The pointer is good until columns changes. The name is sought on both sides, as names are unique
// across them.
const ColumnSource* TableSource::FindColumn(std::string_view columnName) const {
    const int index = PositionOf(columns, columnName, &ColumnSource::name);
    return index < 0 ? nullptr : &columns[index];
}

int TableSource::SideIn(DataSet set) const {
    for (int side = 0; side < std::ssize(sides); ++side) {
        if (sides[side].id.set == set) return side;
    }
    return -1;
}

}  // namespace content
