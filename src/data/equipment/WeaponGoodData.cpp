/*
 * Adds a weapon's emitter, attack and stage damage to the shared data, and lists the stage skills
 * it rules out.
 */
#include "data/equipment/WeaponGoodData.h"

#include "data/Tables.h"
#include "tables/StageSkill.h"
#include "tables/Weapon.h"

namespace column = tables::Weapon;

void WeaponGoodData::Init(int typeIndex, int row) {
    BaseEquipmentData::Init(typeIndex, row);
    mLinkedEmitterGroupIndex_ = Cell(column::EmitterGroup, row);
    mAtkVal_ = Cell(column::Attack, row);
    mAtkLvUpChangeVal_ = Cell(column::AttackPerLevel, row);
    // Position is the stage, so the columns must stay in order.
    mFinalDmgPercentVal_ = {Cell(column::Damage1, row), Cell(column::Damage2, row), Cell(column::Damage3, row),
                            Cell(column::Damage4, row), Cell(column::Damage5, row)};
    MarkAsyncDataReady();
}

// Reads the links afresh on each call, using the row that Init stored.
std::set<int> WeaponGoodData::GetExcludeStageSkillTypeSet() const {
    std::set<int> types;
    for (const DataLinkList& link : LinksTo(tables::StageSkill::kNumber, column::kTable, mDataIndex_))
        types.insert(link.row);
    return types;
}
