/*
 * Copies a pilot skill's row into its record, with the effect time handed in by the caller. Texts
 * are kept as keys and looked up at each call.
 */
#include "data/skills/PilotSkill.h"

#include "data/Tables.h"
#include "framework/localization/Localizer.h"
#include "tables/PilotSkill.h"

void PilotSkill::Init(int index, int efTime) {
    namespace column = tables::PilotSkill;
    mEffectTime = efTime;
    mIndex_ = index;
    // Row 3 becomes ePilotSkill3, so the enum must follow the order of the rows.
    mType_ = static_cast<PilotSkillType>(index);
    mBaseVal_ = Cell(column::Value, index);
    mCostEnergy_ = Cell(column::Energy, index);
    mNameKey_ = Cell(column::Name, index);
    mDescriptionKey_ = Cell(column::Description, index);
    mEffectPath1_ = Cell(column::Effect1, index);
    mEffectPath2_ = Cell(column::Effect2, index);
    mEffectPath3_ = Cell(column::Effect3, index);
    mIconPath_ = Cell(column::Icon, index);
    mBtnIconPath_ = Cell(column::ButtonIcon, index);
    // Nothing is loaded here: the icons are kept as paths, which GetIcon and GetBtnIcon load on
    // request.
    MarkAsyncDataReady();
}

std::string PilotSkill::mName_() const {
    return Localizer::Get(mNameKey_);
}

std::string PilotSkill::mDescription_() const {
    return Localizer::Get(mDescriptionKey_);
}
