#include "data/pvp/PvpRankScoreData.h"

#include "data/Tables.h"
#include "framework/localization/Localizer.h"
#include "tables/PvpRank.h"

void PvpRankScoreData::Init(int row) {
    mIndex_ = row;
    mNameKey_ = Cell(tables::GD_ID_RankPoints_RankName_String, row);
    mNeedScore_ = Cell(tables::GD_ID_RankPoints_Points_Int, row);
    mRankPhasesType_ = CellAs<PvpRankPhasesType>(tables::GD_ID_RankPoints_Type_List, row);
    mAwardList_ = Reward::LinkedFrom(tables::GD_TYPE_RankPoints, row);
    LoadIconAsync(Cell(tables::GD_ID_RankPoints_RankIcon_Sprite, row));
}

std::string PvpRankScoreData::mName_() const {
    return Localizer::Get(mNameKey_);
}
