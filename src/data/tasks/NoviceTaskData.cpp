/*
 * Fills the tasks, days and point chests of the first week from their table rows, where a day
 * finds its tasks through its links to the NoviceTask table.
 */
#include "data/tasks/NoviceTaskData.h"

#include <array>

#include "data/Tables.h"
#include "tables/NoviceChest.h"
#include "tables/NoviceDay.h"
#include "tables/NoviceTask.h"

void SingleTaskData::Init(int row) {
    namespace column = tables::NoviceTask;
    mIndex_ = row;
    mName_ = Cell(column::Name, row);
    mTaskType_ = CellAs<NoviceSevenDayTaskType>(column::Kind, row);
    mCompleteCount_ = Cell(column::Goal, row);
    mGetScoreCount_ = Cell(column::Points, row);
    mSkipIndex_ = Cell(column::GoTo, row);
    mRewardList_ = Reward::LinkedFrom(column::kTable, row);
}

void NoviceTaskData::Init(int row) {
    // The first value of a link is an index into this array, so the order matters: 0 is
    // mDailyWelfare_ and 3 is mWelfareGift_. A link with another number is skipped. Tasks are
    // appended to what the lists hold.
    const std::array tabs{&mDailyWelfare_, &mExploreChalleng_, &mPowerPromote_, &mWelfareGift_};
    for (const DataLinkList& link : LinksTo(tables::NoviceTask::kNumber, tables::NoviceDay::kTable, row)) {
        const int tab = link.Value(0);
        if (tab < 0 || tab >= std::ssize(tabs)) continue;
        tabs[tab]->emplace_back(std::make_shared<SingleTaskData>())->Init(link.row);
    }
}

void TaskIntegralData::Init(int row) {
    mIntegralCount_ = Cell(tables::NoviceChest::Points, row);
    mRewardList_ = Reward::LinkedFrom(tables::NoviceChest::kTable, row);
}
