/*
 * Writes the C++ header through which code addresses a table: its numbers, a typed constant per
 * column, the numbers of pinned rows, and aliases built from ids. Each helper returns one piece of
 * text, and TableHeader puts them in order, with the sides ahead of the columns whose constants
 * refer to them.
 */
#include "content/tables/TableHeader.h"

#include <fmt/format.h>

namespace content {
namespace {

// By side: the set that a table declares first is kTable, the other kTwin.
constexpr const char* kSideNames[] = {"kTable", "kTwin"};

std::string Sides(const TableSource& table) {
    std::string text;
    for (size_t side = 0; side < table.sides.size(); ++side) {
        const auto [set, number] = table.sides[side].id;
        if (side == 0) text += fmt::format("inline constexpr int kNumber = {};\n", number);
        text += fmt::format("inline constexpr ::TableId {}{{::DataSet::{}, {}}};\n", kSideNames[side],
                            set == DataSet::eMain ? "eMain" : "eSecond", number);
    }
    return text;
}

// An int column Price with number 3 on the first side gives "inline constexpr ::Column<int>
// Price{kTable, 3};".
std::string Columns(const TableSource& table) {
    std::string text;
    for (const ColumnSource& column : table.columns) {
        text += fmt::format("inline constexpr ::Column<{}> {}{{{}, {}}};\n", column.type->cppKind, column.name,
                            kSideNames[column.side], column.index);
    }
    return text;
}

std::string PinnedRows(const TableSource& table) {
    std::string text;
    for (size_t row = 0; row < table.rows.size(); ++row) {
        // The position in rows is the number written after "@", because the parser pads up to it.
        if (table.rows[row].pinned) text += fmt::format("inline constexpr int {} = {};\n", table.rows[row].name, row);
    }
    return text.empty() ? text : fmt::format("\nnamespace row {{\n{}}}\n", text);
}

/// The names that the configuration's id enumeration gives the table and its columns.
std::string Ids(const TableSource& table) {
    // Without a table id no column can have one, so nothing is lost here.
    if (table.id.empty()) return {};
    std::string text = fmt::format("inline constexpr ::TableId GD_TYPE_{} = {}::kTable;\n", table.id, table.name);
    for (const ColumnSource& column : table.columns) {
        if (column.id.empty()) continue;
        text +=
            fmt::format("inline constexpr auto GD_ID_{}_{} = {}::{};\n", table.id, column.id, table.name, column.name);
    }
    return fmt::format("\nnamespace tables {{\n\n{}\n}}\n", text);
}

}  // namespace

std::string TableHeader(const TableSource& table) {
    return fmt::format(
        "// Made by the content compiler from {0}.table.\n#pragma once\n\n#include \"data/table/Column.h\"\n\n"
        "namespace tables::{0} {{\n\n{1}\n{2}{3}\n}}\n{4}",
        table.name, Sides(table), Columns(table), PinnedRows(table), Ids(table));
}

}  // namespace content
