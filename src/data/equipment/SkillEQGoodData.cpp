/*
 * Reads a skill module's own columns after the shared ones.
 */
#include "data/equipment/SkillEQGoodData.h"

#include "data/Tables.h"
#include "tables/SkillModule.h"

namespace column = tables::SkillModule;

void SkillEQGoodData::Init(int typeIndex, int row) {
    BaseEquipmentData::Init(typeIndex, row);
    // The row itself picks the stat; the other stat's value is then 0.
    mAdditionType_ = CellAs<AdditionType>(column::Stat, row);
    mAdditionVal_ = Cell(column::Value, row);
    mAdditionChangeVal_ = Cell(column::ValuePerLevel, row);
    mIconSkillBgSpritePath_ = Cell(column::Background, row);
    MarkAsyncDataReady();
}
