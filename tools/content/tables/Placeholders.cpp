/*
 * Expands placeholders in table cells by recursion: Fill finds each one and asks ValueOf, which
 * may call Fill again for a variable or column whose own text has placeholders. Each such step
 * adds one to depth, which stops cells that refer to one another in a circle. CellOf picks the
 * text that a column's value starts from.
 */
#include "content/tables/Placeholders.h"

#include <fmt/format.h>

#include "content/tables/Words.h"
#include "engine/core/base/Strings.h"

namespace content {
namespace {

/// Reached only by a cell that names itself, however indirectly.
constexpr int kDeepestNesting = 8;

std::string Fill(const CellSource& cell, const TableSource& table, int row, int depth);

std::optional<std::string> ValueOf(const std::string& name, const TableSource& table, int row, int depth) {
    const RowSource& source = table.rows[row];
    if (name == "Row") return source.name;
    if (name == "Index") return std::to_string(row);
    // The last row has no successor, so its {Next} is empty.
    if (name == "Next") return row + 1 < std::ssize(table.rows) ? table.rows[row + 1].name : "";
    // A variable hides a column of the same name; Row, Index and Next above hide both.
    if (const auto variable = source.cells.find("$" + name); variable != source.cells.end()) {
        return Fill(variable->second, table, row, depth + 1);
    }
    if (const ColumnSource* column = table.FindColumn(name))
        return Fill(CellOf(source, *column), table, row, depth + 1);
    return std::nullopt;
}

std::string Fill(const CellSource& cell, const TableSource& table, int row, int depth) {
    if (depth > kDeepestNesting) throw engine::ContentError(cell.where, "a placeholder leads back to itself");
    std::string text = cell.text;
    for (size_t open = 0; (open = text.find('{', open)) != std::string::npos;) {
        const size_t close = text.find('}', open);
        const std::string written = text.substr(open + 1, close - open - 1);
        // substr(1) would throw on the empty text of "{}", hence the 0.
        const std::string name = engine::ToUpper(written.substr(0, 1)) + written.substr(written.empty() ? 0 : 1);
        if (close == std::string::npos || !IsName(name)) {
            ++open;  // Such as "{0}", which the game fills.
            continue;
        }
        const auto value = ValueOf(name, table, row, depth);
        if (!value) throw engine::ContentError(cell.where, fmt::format("{} has no {{{}}}", table.rows[row].name, name));
        // In the row BlueFox, {Row} gives "BlueFox" and {row} gives "blue_fox".
        const std::string filling = name == written ? *value : ToSnakeCase(*value);
        text.replace(open, close - open + 1, filling);
        // Steps over the inserted text, so braces in it are not expanded a second time.
        open += filling.size();
    }
    return text;
}

}  // namespace

CellSource CellOf(const RowSource& row, const ColumnSource& column) {
    if (row.padding) return {"", row.where};
    const auto own = row.cells.find(column.name);
    return own == row.cells.end() ? column.fallback : own->second;
}

std::string FillPlaceholders(const CellSource& cell, const TableSource& table, int row) {
    return Fill(cell, table, row, 0);
}

}  // namespace content
