#include "data/rewards/TreasureBox.h"

#include "data/Tables.h"
#include "framework/NotBuiltYet.h"
#include "tables/Chest.h"

namespace {

constexpr int kSecondsPerHour = 3600;

/// The remote value "epic_chest_cd"; 0 when it is not set, or there is no platform SDK to ask.
int RemoteLegendWaitHours() {
    NotBuiltYet("KeloSdk::GetRemoteConfigInt");
    return 0;
}

}  // namespace

void TreasureBox::Init(int row) {
    namespace column = tables::Chest;
    mDataIndex = row;
    mBoxType = static_cast<TreasureType>(row);
    mGetCount = Cell(column::Count, row);
    mCostType = CellAs<ItemType>(column::Currency, row);
    mCostCount = Cell(column::Price, row);
    mTimimg = Cell(column::FreeSeconds, row);
    const int hours = mBoxType == TreasureType::eTreasureLegend ? RemoteLegendWaitHours() : 0;
    if (hours != 0) mTimimg = hours * kSecondsPerHour;
}
