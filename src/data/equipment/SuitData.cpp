/*
 * Fills a suit's record from its row and its links, and looks up the name's text on each call.
 */
#include "data/equipment/SuitData.h"

#include "data/Tables.h"
#include "framework/localization/Localizer.h"
#include "tables/Plane.h"
#include "tables/Suit.h"

void SuitData::Init(int row) {
    namespace column = tables::Suit;
    mIndex_ = row;
    mNameKey_ = Cell(column::Name, row);
    mExtraSkillList = ExtraSkill::LinkedFrom(column::kTable, row);
    mSuitEffect_ = Cell(tables::GD_ID_suitStatus_Effect_String, row);
    mSuitSpecialEffect_ = Cell(tables::GD_ID_suitStatus_ExclusiveEffect_String, row);
    const std::vector<DataLinkList> links = Links(column::kTwin, row);
    // Only the first link is looked at, and the empty test must precede front(). A link to another
    // table also gives -1.
    mSuitPlaneIndex_ = !links.empty() && links.front().table == tables::GD_TYPE_Planes.number ? links.front().row : -1;
    mIconPath_ = Cell(tables::GD_ID_suitStatus_Icon_Sprite, row);
    MarkAsyncDataReady();
}

std::string SuitData::mName_() const {
    return Localizer::Get(mNameKey_);
}
