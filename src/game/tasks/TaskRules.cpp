/*
 * Sorts the task book's tasks into rows, tells which chests and stage awards can be claimed, and
 * applies claims to the running game's data. The groups hold shared pointers to the tasks they
 * were given, not copies, so a change made through a row reaches the task itself. The claim
 * functions do not call SaveTasks; that is a separate step.
 */
#include "game/tasks/TaskRules.h"

#include <algorithm>

#include "data/stages/StageAward.h"
#include "data/tasks/RecurringTask.h"
#include "framework/Prelude.h"
#include "game/session/DailyActivity.h"
#include "game/session/TimedLogin.h"
#include "game/state/PlayerProgress.h"
#include "game/state/rewards/StageAwards.h"
#include "game/sync/ServerSync.h"
#include "game/sync/TaskBook.h"
#include "save/PlayerArchive.h"
#include "save/sections/progress/TaskSection.h"

namespace TaskRules {

namespace {

template <class Task>
bool IsListed(const Task& task) {
    return task.mDailyTaskType_ != DailyTaskType::eDismateEquip || Manager<TimedLogin>().IsDismateEquipmentVaild();
}

template <class Task, class Dictionary>
Groups<Task> Group(const Dictionary& tasks, bool weeklyLead) {
    Groups<Task> groups;
    int position = 0;
    for (const auto& [type, task] : tasks) {
        if (!task || !IsListed(*task)) continue;
        // Skipped tasks use up no number, so the indexes have no gaps. They follow the
        // dictionary's order, not the rows': a weekly task moved to the front below keeps its
        // index.
        task->mSortIndex_ = position++;
        // The claim mark is tested before the count; otherwise a claimed task, whose goal is met,
        // would be listed as ready to claim again.
        if (task->mGotTag_) {
            groups.got.push_back(task);
        } else if (task->mAchiveCount_ < task->mGoalCount_) {
            // Finishing the other weekly tasks is what the week is about: it leads while it is under way.
            if (weeklyLead && type == DailyTaskType::eCompletWeekTask)
                groups.going.insert(groups.going.begin(), task);
            else
                groups.going.push_back(task);
        } else {
            groups.achieved.push_back(task);
        }
    }
    return groups;
}

}  // namespace

template <class Task>
std::vector<std::shared_ptr<Task>> Groups<Task>::Rows() const {
    std::vector<std::shared_ptr<Task>> rows(achieved);
    rows.insert(rows.end(), going.begin(), going.end());
    rows.insert(rows.end(), got.begin(), got.end());
    return rows;
}
// Rows is defined in this source file, so other files can link to it only for the types
// instantiated here. Another task type needs its own line.
template struct Groups<DailyTaskData>;
template struct Groups<WeekTaskData>;

Groups<DailyTaskData> GroupDailyTasks() {
    return Group<DailyTaskData>(Running<TaskBook>().GetDailyTaskDic(), false);
}

Groups<WeekTaskData> GroupWeekTasks() {
    return Group<WeekTaskData>(Running<TaskBook>().GetWeekTaskData(), true);
}

int ShownPoints() {
    return std::max(0, Manager<DailyActivity>().mDailyTaskActiveValue);
}

bool IsChestClaimed(const DailyExpAward& chest) {
    return std::ranges::count(Manager<DailyActivity>().mDailyTaskRewardIndexes, chest.mIndex_) > 0;
}

bool IsChestClaimable(const DailyExpAward& chest, int points) {
    return !IsChestClaimed(chest) && chest.mNeedExp_ <= points;
}

// Stops at the first claimable chest, leaving allClaimed false, which is right because that chest
// is unclaimed. With no chests at all, allClaimed comes out true.
ChestScan ScanChests(int points) {
    ChestScan scan;
    bool allClaimed = true;
    for (const auto& chest : Running<TaskBook>().GetDailyExpAwardList()) {
        if (!chest) continue;
        if (IsChestClaimable(*chest, points)) {
            scan.anyClaimable = true;
            return scan;
        }
        allClaimed = allClaimed && IsChestClaimed(*chest);
    }
    scan.allClaimed = allClaimed;
    return scan;
}

// Only the first unclaimed chest decides. If the chest at 20 is claimed and the next needs 40, 30
// points give false.
bool FirstUnclaimedChestReady(int points) {
    for (const auto& chest : Running<TaskBook>().GetDailyExpAwardList()) {
        if (chest && !IsChestClaimed(*chest)) return chest->mNeedExp_ <= points;
    }
    return false;
}

// Takes the first chest in list order above the points, so the list must ascend for this to be the
// nearest. With chests at 20, 40 and 60, 45 points give 15. Claims play no part.
int MissingPoints(int points) {
    for (const auto& chest : Running<TaskBook>().GetDailyExpAwardList()) {
        if (chest && chest->mNeedExp_ > points) return chest->mNeedExp_ - points;
    }
    return 0;
}

// With stage 3, wave 5 achieved, an award for stage 2 is reached whatever its wave, and one for
// stage 3 up to wave 5.
bool IsAwardReached(const StageAward& award) {
    const PlayerProgress& progress = Running<PlayerProgress>();
    return award.mStage_ < progress.mAchieveStage_ ||
           (award.mStage_ == progress.mAchieveStage_ && progress.mAchieveWave_ >= award.mWave_);
}

int CountClaimableAwards() {
    int count = 0;
    for (const auto& award : Running<StageAwards>().mStageAwardList_) {
        if (award && !award->mGotTag_ && IsAwardReached(*award)) ++count;
    }
    return count;
}

bool ApplyDailyClaim(DailyTaskData& task, int serverTotal) {
    if (task.mGotTag_) return false;
    task.mGotTag_ = true;
    DailyActivity& activity = Manager<DailyActivity>();
    // Adding to ShownPoints rather than to the stored value keeps a negative, unknown total out of
    // the sum: from -1, a task worth 10 gives 10, not 9.
    activity.mDailyTaskActiveValue = serverTotal == -1 ? ShownPoints() + task.mExp_ : serverTotal;
    return true;
}

bool ApplyWeeklyClaim(WeekTaskData& task) {
    task.mGotTag_ = true;
    if (task.mDailyTaskType_ == DailyTaskType::eCompletWeekTask) return false;
    const auto* meta = Running<TaskBook>().GetWeekTaskData().TryGet(DailyTaskType::eCompletWeekTask);
    if (!meta || !*meta) return false;
    const int before = (*meta)->mAchiveCount_;
    Running<TaskBook>().UpdateWeekTaskProgress(DailyTaskType::eCompletWeekTask, 1);
    // Comparing the counts reports whether the update really moved the task, so that an undo does
    // not take back a step that was never made.
    return (*meta)->mAchiveCount_ != before;
}

// Pass what ApplyWeeklyClaim returned for this same task; a wrong true would take away progress
// earned by another claim. The count never drops below 0 here.
void UndoWeeklyClaim(WeekTaskData& task, bool advanced) {
    task.mGotTag_ = false;
    if (!advanced) return;
    const auto* meta = Running<TaskBook>().GetWeekTaskData().TryGet(DailyTaskType::eCompletWeekTask);
    if (meta && *meta && (*meta)->mAchiveCount_ > 0) --(*meta)->mAchiveCount_;
}

void SaveTasks() {
    TaskSection::SaveTaskData(CurrentArchive(), true);
    Manager<ServerSync>().Sync();
}

}  // namespace TaskRules
