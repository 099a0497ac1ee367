/*
 * Fills plane and pilot bonuses from their tables, while the amount and the level that activates
 * it come from the caller.
 */
#include "data/hangar/ExtraAB.h"

#include "data/Tables.h"
#include "framework/localization/Localizer.h"
#include "tables/PilotBonus.h"
#include "tables/PlaneBonus.h"

std::string ExtraAB::mDescription_() const {
    return Localizer::Get(mDescriptionKey_);
}

void PlaneExtraAB::Init(int row, int value, int activeLevel) {
    namespace column = tables::PlaneBonus;
    using enum PlaneExtraABType;
    mABValue_ = value;
    mActiveLv_ = activeLevel;
    mType_ = CellAs<PlaneExtraABType>(column::Stat, row);
    mValueType_ = Cell(column::ValueType, row);
    // The stat column does not tell flat from percent, so the value type splits them: attack with
    // kPercent becomes pabAttackPer, otherwise it stays pabAttack. Stats other than attack and HP
    // keep their type.
    if (mValueType_ == kPercent && mType_ == pabAttack) mType_ = pabAttackPer;
    if (mValueType_ == kPercent && mType_ == pabHP) mType_ = pabHPPer;
    mEffectAllTag_ = Cell(column::ForAllPlanes, row);
    mDescriptionKey_ = Cell(column::Description, row);
}

void PilotExtraAB::Init(int row, int value, int activeLevel) {
    namespace column = tables::PilotBonus;
    mABValue_ = value;
    mActiveLv_ = activeLevel;
    // The row number is the type, so the table's order must follow the enum.
    mType_ = static_cast<PilotExtraABType>(row);
    mValueType_ = Cell(column::ValueType, row);
    mEffectAllTag_ = Cell(column::ForAllPilots, row);
    mDescriptionKey_ = Cell(column::Description, row);
}
