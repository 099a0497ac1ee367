#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/table/Column.h"
#include "engine/core/data/Xml.h"

// A ".table" file as it was written; docs/content.md describes the form.

namespace content {

enum class CellKind { eInt, eFloat, eFlag, eList, eText, eString, eAsset, eSprite, eLink, eAi, eColor, eCurve };

/// A word that can stand as a column's type.
struct ColumnType {
    std::string_view word;
    CellKind kind;
    DataType stored;
    /// The argument of Column<> in the table's header.
    std::string_view cppKind;

    static const ColumnType* Find(std::string_view word);
};

struct CellSource {
    std::string text;
    engine::SourceLine where;
    /// The row or template that gave the value; empty for a column's default.
    std::string author;
};

struct ColumnSource {
    std::string name;
    /// Which of the table's sides holds it.
    int side = 0;
    int index = 0;
    const ColumnType* type = nullptr;
    /// The table of a link column, or the list of a list column.
    std::string target;
    /// The default; its place is the column's own.
    CellSource fallback;
    /// Its name in the configuration's id enumeration, if it has one there.
    std::string id;
};

struct LinkSource {
    int side = 0;
    std::string table;
    /// May hold "*", for a link to each row that matches.
    std::string row;
    std::vector<std::string> values;
    engine::SourceLine where;
};

struct RowSource {
    std::string name;
    /// Code relies on its number, so the header names it.
    bool pinned = false;
    /// It only fills the gap before a pinned row.
    bool padding = false;
    /// By column name, and variables by "$Name".
    std::map<std::string, CellSource, std::less<>> cells;
    std::vector<LinkSource> links;
    engine::SourceLine where;
};

struct ListSource {
    std::string name;
    std::vector<std::string> entries;
    engine::SourceLine where;
};

/// A table's place in one data set.
struct SideSource {
    TableId id;
    engine::SourceLine where;
};

struct TableSource {
    /// Throws engine::ContentError. The table is named after the file, and what it includes lies beside that.
    static TableSource Parse(std::string_view source, const std::string& fileName);

    const ColumnSource* FindColumn(std::string_view columnName) const;
    /// The side that lies in that data set, or -1.
    int SideIn(DataSet set) const;

    std::string name;
    /// Its name in the configuration's id enumeration, if it has one there.
    std::string id;
    engine::SourceLine where;
    /// The table itself, and then its twin in the other set if it has one. Both have the same rows.
    std::vector<SideSource> sides;
    std::vector<ColumnSource> columns;
    std::vector<RowSource> rows;
    std::vector<ListSource> lists;
    /// Links to this table are filled up with zeros to this many values, which is what their readers need.
    int linkValues = 2;
};

}  // namespace content
