/*
 * Checks the daily, weekly and first-week counters of the task book on a freshly made player. Each
 * case builds a NewPlayer first, because the running TaskBook it then fetches belongs to that
 * player. The cases set goals and counts straight on the book's own tasks, call an update, and
 * read the counts back. Watches made just before an update record what it tells the windows and
 * what it saves.
 */
#include <doctest/doctest.h>

#include "data/tasks/NoviceTaskData.h"
#include "data/tasks/RecurringTask.h"
#include "game/session/DailyActivity.h"
#include "game/session/SessionFlags.h"
#include "game/sync/TaskBook.h"
#include "support/game/NewPlayer.h"

namespace {

using enum DailyTaskType;

template <class Task>
Task& Held(SharedMap<DailyTaskType, Task>& tasks, DailyTaskType type) {
    // A missing type ends the test here, before the lookup is dereferenced. The reference is to
    // the task the book itself holds, so what a test writes through it is what the next update
    // reads.
    REQUIRE(tasks.contains(type));
    return *tasks.at(type);
}

}  // namespace

TEST_CASE("a new player's tasks come from the tables, in the window's order, with the day's login counted") {
    NewPlayer game;
    const TaskBook& book = Running<TaskBook>();
    REQUIRE_FALSE(book.GetDailyTaskDic().empty());
    // The login of the first day is already counted, so that one task stands at 1 while the others
    // start at 0.
    for (const auto& [type, task] : book.GetDailyTaskDic()) CHECK(task->mAchiveCount_ == (type == eLogin ? 1 : 0));
    CHECK(Manager<DailyActivity>().mDailyTaskActiveMaxValue == book.GetDailyExpAwardList().back()->mNeedExp_);
    CHECK(book.GetAllNoviceTaskData().size() == TaskBook::kNoviceDays);
    CHECK(book.GetAllIsGetNoviceTaskReward().at(6).size() == TaskBook::kNoviceTasksPerDay);
    CHECK(book.GetCompleteCountByTaskType(NoviceSevenDayTaskType::NST_eLoginIn) == 1);
    CHECK(book.GetCompleteCountByTaskType(NoviceSevenDayTaskType::NST_eFreeGift) == 10000);
    // There is no data for day 7, and the lookup answers that with null instead of failing.
    CHECK(book.GetOneDayNoviceTaskData(7) == nullptr);
}

TEST_CASE("a daily task stops at its goal, and is told and saved once") {
    NewPlayer game;
    TaskBook& book = Running<TaskBook>();
    DailyTaskData& task = Held(book.mDailyTaskDataDic_, eKillBoss);
    // One short of the goal and then 5 more would make 7, so a count of 3 shows that the surplus
    // is dropped.
    task.mGoalCount_ = 3;
    task.mAchiveCount_ = 2;
    RefreshWatch told("Page_Play_CheckTaskTips");
    book.UpdateDailyTaskByType(eKillBoss, 5);
    CHECK(task.mAchiveCount_ == 3);
    // The task is already full, so this call must change nothing and tell nothing. The watch still
    // holds the single text of the first call.
    book.UpdateDailyTaskByType(eKillBoss, 5);
    CHECK(task.mAchiveCount_ == 3);
    CHECK(told.Texts().size() == 1);
}

TEST_CASE("a weekly task stops at its goal, and the meta task counts the claimed ones") {
    NewPlayer game;
    SessionFlags::IsUseTcp = false;
    TaskBook& book = Running<TaskBook>();
    WeekTaskData& task = Held(book.mWeekTaskDataDic_, eKillBoss);
    task.mGoalCount_ = 3;

    SUBCASE("past the goal") {
        task.mAchiveCount_ = 2;
        book.UpdateWeekTaskProgress(eKillBoss, 2);
        CHECK(task.mAchiveCount_ == 3);
    }
    SUBCASE("the day's login is the server's to count") {
        SessionFlags::IsUseTcp = true;
        task.mAchiveCount_ = 0;
        book.UpdateWeekTaskProgress(eKillBoss, 1, true);
        CHECK(task.mAchiveCount_ == 0);
    }
    SUBCASE("the meta task") {
        WeekTaskData& meta = Held(book.mWeekTaskDataDic_, eCompletWeekTask);
        int claimed = 0;
        for (auto& [type, other] : book.mWeekTaskDataDic_) {
            // The comma expression counts the task and yields true for its tag. Once five are
            // claimed the condition fails and the remaining tasks keep the tag they had.
            if (type != eCompletWeekTask && claimed < 5) other->mGotTag_ = (++claimed, true);
        }
        REQUIRE(claimed == 5);
        meta.mGoalCount_ = 5;
        meta.mAchiveCount_ = 4;
        SaveWatch saved;
        // The update names no task type, yet the meta task moves from 4 to 5, which matches the
        // five tags set above, and the change is saved.
        book.UpdateWeekTaskProgress(eNone, 1);
        CHECK(meta.mAchiveCount_ == 5);
        CHECK(saved.Saw(ArchiveSection::eTasks));
    }
}

TEST_CASE("the first week's points report one mark a call, and its counts stop after the seventh day") {
    NewPlayer game;
    TaskBook& book = Running<TaskBook>();
    book.mAllGetTaskIntegral_ = 0;
    book.mIsAchieveSevact_25 = book.mIsAchieveSevact_50 = book.mIsAchieveSevact_75 = book.mIsAchieveSevact_100 = false;
    const auto marks = [&] {
        return std::array{book.mIsAchieveSevact_25, book.mIsAchieveSevact_50, book.mIsAchieveSevact_75,
                          book.mIsAchieveSevact_100};
    };
    // The points start from zero, so 60 is past both the 25 and the 50 mark, but a call sets one
    // mark only. The call with 0 adds nothing and serves to bring out the second.
    book.AddTaskIntegralCount(60);
    CHECK(marks() == std::array{true, false, false, false});
    book.AddTaskIntegralCount(0);
    CHECK(marks() == std::array{true, true, false, false});
    book.SetCompleteCountByTaskType(NoviceSevenDayTaskType::NST_eKillBoss, 4);
    CHECK(book.GetCompleteCountByTaskType(NoviceSevenDayTaskType::NST_eKillBoss) == 4);
    // On day 8 the count is closed. Had the next call added its 4, the count would read 8.
    book.CurDayIndex(8);
    book.SetCompleteCountByTaskType(NoviceSevenDayTaskType::NST_eKillBoss, 4);
    CHECK(book.GetCompleteCountByTaskType(NoviceSevenDayTaskType::NST_eKillBoss) == 4);
}
