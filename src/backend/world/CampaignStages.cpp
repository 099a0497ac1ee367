/*
 * Turns stage numbers into table rows and back through the sort id column, walking the rows in
 * order because a number does not give its row directly.
 */
#include "backend/world/CampaignStages.h"

#include "data/table/DataSets.h"
#include "tables/Stage.h"

namespace backend::campaign_stages {

int RowOf(const DataSets& tables, int stage) {
    // Refused before the scan, since a negative number could otherwise match a teaser's sort id
    // and give its row.
    if (stage < 0) return -1;
    const int rows = tables.RowCount(tables::Stage::kTable);
    for (int row = 0; row < rows; ++row) {
        if (tables.Read(tables::Stage::SortId, row) == stage) return row;
    }
    return -1;
}

int NumberOf(const DataSets& tables, int row) {
    if (row < 0 || row >= tables.RowCount(tables::Stage::kTable)) return -1;
    const int number = tables.Read(tables::Stage::SortId, row);
    return number < 0 ? -1 : number;
}

int Count(const DataSets& tables) {
    int count = 0;
    const int rows = tables.RowCount(tables::Stage::kTable);
    for (int row = 0; row < rows; ++row) count += tables.Read(tables::Stage::SortId, row) >= 0 ? 1 : 0;
    return count;
}

}  // namespace backend::campaign_stages
