/*
 * Sets up the common equipment part first, then reads the armour's own cells, and marks the record
 * ready only once these are filled.
 */
#include "data/equipment/ArmorGoodData.h"

#include "data/Tables.h"
#include "tables/Armor.h"

namespace column = tables::Armor;

void ArmorGoodData::Init(int typeIndex, int row) {
    BaseEquipmentData::Init(typeIndex, row);
    mHpVal_ = Cell(column::Hp, row);
    mHpLvUpChangeVal_ = Cell(column::HpPerLevel, row);
    mSpecialFxEffecPath = Cell(column::Effect, row);
    MarkAsyncDataReady();
}
