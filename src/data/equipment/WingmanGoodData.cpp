/*
 * Reads a drone's emitter, attack and damage columns once the shared ones are in, then marks the
 * data ready.
 */
#include "data/equipment/WingmanGoodData.h"

#include "data/Tables.h"
#include "tables/Wingman.h"

namespace column = tables::Wingman;

void WingmanGoodData::Init(int typeIndex, int row) {
    BaseEquipmentData::Init(typeIndex, row);
    mLinkedEmitterGroupIndex_ = Cell(column::EmitterGroup, row);
    mAtkVal_ = Cell(column::Attack, row);
    mAtkLvUpChangeVal_ = Cell(column::AttackPerLevel, row);
    mFinalDmgPercentVal_ = Cell(column::DamagePercent, row);
    MarkAsyncDataReady();
}
