/*
 * Fills daily tasks, weekly tasks and the chests for daily points from their table rows. The Init
 * methods set only what the tables define and leave the player's progress, mAchiveCount_ and
 * mGotTag_, as it was.
 */
#include "data/tasks/RecurringTask.h"

#include "data/Tables.h"
#include "framework/localization/Localizer.h"
#include "tables/DailyChest.h"
#include "tables/DailyTask.h"
#include "tables/WeeklyTask.h"

std::string RecurringTask::mDescription_() const {
    // The goal only picks the plural form here; the key is looked up on each call, so no text is
    // kept in the task.
    return Localizer::GetPlural(mGoalCount_, mDescriptionKey_);
}

void DailyTaskData::Init(int row) {
    namespace column = tables::DailyTask;
    mIndex_ = row;
    mDescriptionKey_ = Cell(column::Description, row);
    mDailyTaskType_ = CellAs<DailyTaskType>(column::Kind, row);
    mGoalCount_ = Cell(column::Goal, row);
    mExp_ = Cell(column::Points, row);
    mSkipIndex_ = Cell(column::GoTo, row);
}

void WeekTaskData::Init(int row) {
    namespace column = tables::WeeklyTask;
    mIndex_ = row;
    mDescriptionKey_ = Cell(column::Description, row);
    mDailyTaskType_ = CellAs<DailyTaskType>(column::Kind, row);
    mGoalCount_ = Cell(column::Goal, row);
    mSkipIndex_ = Cell(column::GoTo, row);
    mAwardList_ = Reward::LinkedFrom(column::kTable, row);
}

void DailyExpAward::Init(int row) {
    mIndex_ = row;
    mNeedExp_ = Cell(tables::DailyChest::Points, row);
    mAwardList_ = Reward::LinkedFrom(tables::DailyChest::kTable, row);
}
