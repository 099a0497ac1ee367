#pragma once

#include "data/table/DataSets.h"

// How the game reads its configuration: `Cell(tables::Plane::Attack, row)`, with "tables/Plane.h" included.

/// The two data sets that the records read, from where the layer that loads them says: the game says so with
/// `const TablesSource kSource(function)` in one source file. Throws std::logic_error while none is named.
const DataSets& Tables();

/// Names where `Tables()` finds the sets, for as long as the program runs.
class TablesSource {
public:
    using Function = const DataSets& (*)();
    explicit TablesSource(Function source);
};

template <class Kind>
decltype(auto) Cell(Column<Kind> column, int row) {
    return Tables().Read(column, row);
}

/// A list cell whose entries are an enumeration's values; none reads -1.
template <class Enum>
Enum CellAs(Column<int> column, int row) {
    return static_cast<Enum>(Cell(column, row));
}

/// A link cell into a table whose rows are an enumeration's values.
template <class Enum>
Enum CellAs(Column<RowRef> column, int row) {
    return static_cast<Enum>(Cell(column, row).row);
}

inline int RowCount(TableId table) {
    return Tables().RowCount(table);
}

inline std::vector<DataLinkList> Links(TableId table, int row) {
    return Tables().Links(table, row);
}

/// The row's links into one table, given by its number.
std::vector<DataLinkList> LinksTo(int target, TableId table, int row);

/// One record for each row, set up by its `Init(row)`.
template <class Record>
std::vector<std::shared_ptr<Record>> RecordsOf(TableId table) {
    std::vector<std::shared_ptr<Record>> records;
    for (int row = 0; row < RowCount(table); ++row) records.emplace_back(std::make_shared<Record>())->Init(row);
    return records;
}
