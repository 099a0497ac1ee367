#include "data/homeland/HomelandRankData.h"

#include "data/Tables.h"
#include "tables/HomelandRank.h"

void HomelandRankData::Init(int row) {
    namespace column = tables::HomelandRank;
    mName_ = Cell(column::Name, row);
    mPoint_ = Cell(column::Points, row);
    mPartingLine_ = Cell(column::PartingLine, row);
    mRewardList_.clear();
    for (const DataLinkList& link : Links(column::kTable, row))
        mRewardList_.push_back({link.table, link.row, link.Value(0)});
    mRewardIndex_ = row;
    mIconPath_ = Cell(column::Icon, row);
    MarkAsyncDataReady();
}
