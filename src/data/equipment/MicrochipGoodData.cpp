/*
 * Adds a chip's attack columns to the shared ones, then marks the data ready.
 */
#include "data/equipment/MicrochipGoodData.h"

#include "data/Tables.h"
#include "tables/Chip.h"

namespace column = tables::Chip;

void MicrochipGoodData::Init(int typeIndex, int row) {
    BaseEquipmentData::Init(typeIndex, row);
    mAtkVal_ = Cell(column::Attack, row);
    mAtkLvUpChangeVal_ = Cell(column::AttackPerLevel, row);
    MarkAsyncDataReady();
}
