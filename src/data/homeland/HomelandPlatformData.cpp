/*
 * Reads a platform from its row: the shared unit columns through HOMELAND_COLUMNS, then its texts,
 * energy, prefab and unlock price. Name and description stay text keys, so mDescribe_ can look the
 * text up when asked.
 */
#include "data/homeland/HomelandPlatformData.h"

#include "data/homeland/HomelandColumns.h"
#include "tables/Platform.h"

void HomelandPlatformData::Init(int row) {
    namespace column = tables::Platform;
    HOMELAND_COLUMNS(column).Read(row, *this);
    mName_ = Cell(column::Name, row);
    mDescription_ = Cell(column::Description, row);
    mEnergyLimit_ = Cell(column::Energy, row);
    mEnergyLimitIncrease_ = Cell(column::EnergyPerLevel, row);
    mPlanTemplatePath_ = Cell(column::Prefab, row);
    mUnlockType_ = CellAs<UnlockType>(column::Unlock, row);
    mUnlockValue_ = Cell(column::Price, row);
}
