#pragma once

#include <string>

#include "content/tables/TableSource.h"

namespace content {

/// A row's cell as it was written: its own, a template's or the column's default. Blank in a padding row.
CellSource CellOf(const RowSource& row, const ColumnSource& column);

/// Fills in {Row}, {Index}, {Next}, and the names of the row's variables and columns. A placeholder that starts with a
/// small letter gives the same in snake case. Throws engine::ContentError.
std::string FillPlaceholders(const CellSource& cell, const TableSource& table, int row);

}  // namespace content
