/*
 * Both functions scan the table afresh on each call and pass over rows with a negative SortId, so
 * indexes 0 to count - 1 each find a row.
 */
#include "backend/handlers/CampaignStages.h"

#include "data/table/DataSets.h"
#include "tables/Stage.h"

namespace backend {

int CampaignStageCount(const DataSets& tables) {
    int count = 0;
    for (int row = 0; row < tables.RowCount(tables::Stage::kTable); ++row) {
        if (tables.Read(tables::Stage::SortId, row) >= 0) ++count;
    }
    return count;
}

int CampaignStageRow(const DataSets& tables, int stage) {
    if (stage < 0) return -1;
    for (int row = 0; row < tables.RowCount(tables::Stage::kTable); ++row) {
        if (tables.Read(tables::Stage::SortId, row) < 0) continue;
        // With sort ids 5, -1, 7 and stage 1, row 0 lowers stage to 0, row 1 is skipped and row 2
        // is returned.
        if (stage-- == 0) return row;
    }
    return -1;
}

}  // namespace backend
