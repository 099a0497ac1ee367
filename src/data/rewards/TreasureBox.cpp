/*
 * Copies one chest row into a TreasureBox; the row number also serves as its type, so TreasureType
 * must follow the table's order.
 */
#include "data/rewards/TreasureBox.h"

#include "data/Tables.h"
#include "framework/Prelude.h"
#include "tables/Chest.h"

void TreasureBox::Init(int row) {
    namespace column = tables::Chest;
    mDataIndex = row;
    mBoxType = static_cast<TreasureType>(row);
    mGetCount = Cell(column::Count, row);
    mCostType = CellAs<ItemType>(column::Currency, row);
    mCostCount = Cell(column::Price, row);
    mTimimg = Cell(column::FreeSeconds, row);
}
