#include "data/pvp/PvpRankScoreData.h"

#include "data/Tables.h"
#include "framework/localization/Localizer.h"
#include "tables/PvpRank.h"

void PvpRankScoreData::Init(int row) {
    namespace column = tables::PvpRank;
    mIndex_ = row;
    mNameKey_ = Cell(column::Name, row);
    mNeedScore_ = Cell(column::Score, row);
    mRankPhasesType_ = CellAs<PvpRankPhasesType>(column::League, row);
    mAwardList_ = Reward::LinkedFrom(column::kTable, row);
    LoadIconAsync(Cell(column::Icon, row));
}

std::string PvpRankScoreData::mName_() const {
    return Localizer::Get(mNameKey_);
}
