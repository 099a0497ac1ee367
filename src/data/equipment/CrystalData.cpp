/*
 * Fills a crystal from its table row, including the bonuses linked to it. The stack starts at one,
 * and the data is marked ready last, when the fields are complete.
 */
#include "data/equipment/CrystalData.h"

#include "data/Tables.h"
#include "tables/Crystal.h"

void CrystalData::Init(int typeIndex, int row) {
    namespace column = tables::Crystal;
    BaseItemData::Init(typeIndex, row);
    mCount_ = 1;
    mBaseItemType_ = BaseItemType::eCrystal;
    mNameKey_ = Cell(column::Name, row);
    mDescriptionKey_ = Cell(column::Description, row);
    mForgeIndex_ = Cell(column::ForgesInto, row).row;
    mCrystalType = CellAs<CrystalType>(column::Type, row);
    mQualityType_ = CellAs<QualityType>(column::Quality, row);
    mLevel_ = Cell(column::Level, row);
    mExtraSkillList_ = ExtraSkill::LinkedFrom(column::kTable, row);
    mIconSpritePath_ = Cell(column::Icon, row);
    MarkAsyncDataReady();
}
