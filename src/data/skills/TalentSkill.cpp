/*
 * Fills a talent from its row and an upgrade step from a row of a second table. Texts are kept as
 * keys and looked up at each call.
 */
#include "data/skills/TalentSkill.h"

#include "data/Tables.h"
#include "framework/localization/Localizer.h"
#include "tables/Talent.h"
#include "tables/TalentUpgrade.h"

void TalentSkill::Init(int index) {
    namespace column = tables::Talent;
    // The level is not in the table, so calling Init again on a record drops the level it had.
    mLv_ = 0;
    // The row number is the type, so the enum must follow the order of the table.
    mType_ = static_cast<TalentType>(index);
    mNameKey_ = Cell(column::Name, index);
    mDetailKey_ = Cell(column::Detail, index);
    mDescriptionKey_ = Cell(column::Description, index);
    mBaseVal_ = Cell(column::Value, index);
    mChangeVal_ = Cell(column::ValuePerLevel, index);
    mMaxLv_ = Cell(column::MaxLevel, index);
    mPowerValue_ = Cell(column::Power, index);
    mBackIconPath_ = Cell(column::Back, index);
    LoadIconAsync(Cell(column::Icon, index));
}

std::string TalentSkill::ToString() const {
    return mName_() + " " + std::to_string(mLv_);
}

std::string TalentSkill::mName_() const {
    return Localizer::Get(mNameKey_);
}

std::string TalentSkill::mDetail_() const {
    return Localizer::Get(mDetailKey_);
}

std::string TalentSkill::mDescription_() const {
    return Localizer::Get(mDescriptionKey_);
}

void TalentUpgradeData::Init(int row) {
    namespace column = tables::TalentUpgrade;
    mCostGold_ = Cell(column::Gold, row);
    // The cell holds a link, of which only the row is kept.
    mNextLv_ = Cell(column::NextStep, row).row;
    mLvLimit_ = Cell(column::Rank, row);
}
