/*
 * Reads one rung from its row, with the rewards linked to it, and starts loading its icon last.
 * mUIType is left as it was.
 */
#include "data/homeland/HomelandRankData.h"

#include "data/Tables.h"
#include "tables/HomelandRank.h"

void HomelandRankData::Init(int row) {
    namespace column = tables::HomelandRank;
    mName_ = Cell(column::Name, row);
    mPoint_ = Cell(column::Points, row);
    mPartingLine_ = Cell(column::PartingLine, row);
    mRewardList_ = Reward::LinkedFrom(column::kTable, row);
    mRewardIndex_ = row;
    LoadIconAsync(Cell(column::Icon, row));
}
