/*
 * Lets platforms, cannons and bosses share one reader, although their columns live in different
 * tables. HOMELAND_COLUMNS collects a table's columns into a HomelandColumns, whose Read copies
 * one row's cells into the unit. Fields that only one kind has are read by that kind's own Init.
 */
#pragma once

#include "data/Tables.h"
#include "data/homeland/HomelandUnit.h"

/// Where one of the three tables keeps the cells of a HomelandUnit.
struct HomelandColumns {
    // The macro fills these members by position, so their order must match its list. Swapping two
    // columns of the same type would still compile and mix up the values.
    Column<int> attack, attackPerLevel, hp, hpPerLevel, maxLevel;
    Column<RowRef> quality, material;
    Column<bool> canDestroy, obtainable;
    Column<std::string> icon;

    void Read(int row, HomelandUnit& unit) const {
        unit.mIndex_ = row;
        unit.mBaseAtk_ = Cell(attack, row);
        unit.mAtkIncrease_ = Cell(attackPerLevel, row);
        unit.mBaseHp_ = Cell(hp, row);
        unit.mHpIncrease_ = Cell(hpPerLevel, row);
        unit.mMaxLevel_ = Cell(maxLevel, row);
        unit.mQualityType_ = CellAs<QualityType>(quality, row);
        unit.mUpgradeUse_ = Cell(material, row);
        unit.isCanDestory_ = Cell(canDestroy, row);
        unit.mIsGetInGame_ = Cell(obtainable, row);
        unit.mIconPath_ = Cell(icon, row);
    }
};

// The argument is a namespace or an alias for one, such as the local name column, and has to
// declare all ten columns under these names.
#define HOMELAND_COLUMNS(table)                                                                              \
    HomelandColumns {                                                                                        \
        table::Attack, table::AttackPerLevel, table::Hp, table::HpPerLevel, table::MaxLevel, table::Quality, \
            table::Material, table::CanDestroy, table::Obtainable, table::Icon                               \
    }
