#include "data/rewards/TreasureBox.h"

#include "data/Tables.h"
#include "game/state/outlets/RemoteValues.h"
#include "tables/Chest.h"

namespace {

constexpr int kSecondsPerHour = 3600;

}  // namespace

void TreasureBox::Init(int row) {
    namespace column = tables::Chest;
    mDataIndex = row;
    mBoxType = static_cast<TreasureType>(row);
    mGetCount = Cell(column::Count, row);
    mCostType = CellAs<ItemType>(column::Currency, row);
    mCostCount = Cell(column::Price, row);
    mTimimg = Cell(column::FreeSeconds, row);
    const int hours = mBoxType == TreasureType::eTreasureLegend ? RemoteInt("epic_chest_cd") : 0;
    if (hours != 0) mTimimg = hours * kSecondsPerHour;
}
