/*
 * Moves the daily, weekly and main tasks between the running game's objects and one field of
 * ArchiveData. TaskKeys sets the order of the three parts and serves both directions. Daily and
 * weekly tasks are stored with their table row and rebuilt from it, while main tasks only get
 * their tag put back on awards that exist already. A failure in the daily list is held back until
 * the rest of the day's values are read, and then resets the day.
 */
#include "save/sections/progress/TaskSection.h"

#include "data/stages/StageAward.h"
#include "data/tasks/RecurringTask.h"
#include "game/session/DailyActivity.h"
#include "game/state/rewards/StageAwards.h"
#include "game/sync/TaskBook.h"
#include "save/files/SectionLayout.h"

namespace {

// Index is only written here: a reader needs it before there is a task to fill, so TaskListKey
// fetches it first.
void ProgressKeys(Section& keys, RecurringTask& task) {
    keys.Put("Index", task.mIndex_);
    keys.Key("AchiveCount", task.mAchiveCount_);
    keys.Key("GotTag", task.mGotTag_);
}

/// Hands each task that is read to `store`.
template <class Task>
void TaskListKey(Section& keys, std::string_view name, const SharedMap<DailyTaskType, Task>& tasks, auto store) {
    keys.PutObjects(name, tasks, [](Section& element, const auto& entry) { ProgressKeys(element, *entry.second); });
    keys.GetObjects(name, [&](Section& element) {
        int row = 0;
        // Without a row there is nothing to build the task from, so the element is dropped and the
        // others go on.
        if (!element.Get("Index", row)) return;
        const auto task = std::make_shared<Task>();
        // Init comes before the saved progress, which is then laid over what the row sets up.
        task->Init(row);
        ProgressKeys(element, *task);
        store(task);
    });
}

/// False if they could not be read.
bool DailyTasksKey(Section& keys) {
    auto& tasks = Running<TaskBook>().mDailyTaskDataDic_;
    try {
        // Assignment replaces the task of the same type, so the last of two duplicates wins, and
        // types that the section lacks keep their present task.
        TaskListKey(keys, "DailyTaskInfoNew", tasks, [&](const auto& task) { tasks[task->mDailyTaskType_] = task; });
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void DailyKeys(Section& keys) {
    const bool areTasksSound = DailyTasksKey(keys);
    auto& today = Manager<DailyActivity>();
    keys.Key("DailyTaskActiveValue", today.mDailyTaskActiveValue);
    keys.Key("DailyTaskRewardedIndexes", today.mDailyTaskRewardIndexes);
    keys.Key("DailyTaskResetTimestamp", today.mLastResetDailyTaskTimestamp);
    if (areTasksSound) return;

    // Runs after the keys above, or the saved activity value and rewards would overwrite the
    // zeros. The reset timestamp keeps what was read.
    Running<TaskBook>().InitDailyTaskData();
    today.mDailyTaskActiveValue = 0;
    today.mDailyTaskRewardIndexes.clear();
}

void MainTasksKey(Section& keys) {
    const auto& awards = Running<StageAwards>().mStageAwardList_;
    const auto awardKeys = [](Section& element, const auto& award) { element.Key("GotTag", award->mGotTag_); };
    keys.PutObjects("MainTaskInfo", awards, awardKeys);
    // The elements hold no index: the first goes to the first award and so on, so the awards must
    // be in the same order at save and load.
    auto next = awards.begin();
    keys.GetObjects(
        "MainTaskInfo", [&](Section& element) { awardKeys(element, *next++); }, Section::Stray::eFails, awards.size());
}

void WeeklyTasksKey(Section& keys) {
    auto& tasks = Running<TaskBook>().mWeekTaskDataDic_;
    // Emptied only if the section has a list, so a section without one keeps the present tasks.
    // The clearing is needed because try_emplace below would not replace an existing type.
    if (keys.GetsArray("WeekTaskInfo")) tasks.clear();
    TaskListKey(keys, "WeekTaskInfo", tasks, [&](const auto& task) { tasks.try_emplace(task->mDailyTaskType_, task); });
}

void TaskKeys(Section& keys) {
    DailyKeys(keys);
    // The main tasks are written before the weekly ones, but read after them.
    if (!keys.IsReading()) MainTasksKey(keys);
    WeeklyTasksKey(keys);
    if (keys.IsReading()) MainTasksKey(keys);
}

constexpr SectionLayout kTasks{&ArchiveData::_mTaskData_, "LoadTaskData Error", TaskKeys};

}  // namespace

void TaskSection::SaveTaskData(ArchiveData* data, bool isDirectSave) {
    kTasks.Save(data, isDirectSave);
}

void TaskSection::LoadTaskData(ArchiveData* data) {
    kTasks.Load(data);
}
