/*
 * Each case feeds DailyActivity a record as the server would send it, a serialized DailyTaskStatus
 * in Base64, or lets the local clock start a new day. The outcome is read from the task objects
 * that the running TaskBook holds and from DailyActivity's own fields, so both sides must change
 * together. The record built for upload is checked as well, since it has to carry the same values
 * back.
 */
#include <doctest/doctest.h>

#include "data/tasks/DailyTaskType.h"
#include "data/tasks/RecurringTask.h"
#include "game/session/Calendar.h"
#include "game/session/DailyActivity.h"
#include "game/session/SessionFlags.h"
#include "game/sync/ServerSync.h"
#include "game/sync/TaskBook.h"
#include "net/wire/Base64.h"
#include "protocol/common/Tasks.pb.h"
#include "support/game/NewPlayer.h"

namespace {

std::string Encoded(const DailyTaskStatus& status) {
    return wire::ToBase64(status.SerializeAsString());
}

const auto& Tasks() {
    return Running<TaskBook>().mDailyTaskDataDic_;
}

}  // namespace

TEST_CASE("an empty record starts the day's tasks afresh, with the login counted, and marks them for upload") {
    NewPlayer game;
    DailyActivity& daily = Manager<DailyActivity>();
    // Lowered first, so that the check at the end passes only if the reset itself raises it.
    Manager<ServerSync>().mIsNeedSyncDailyTaskStatus_ = false;
    daily.mDailyTaskRewardIndexes = {1, 2};
    daily.CheckResetDailyTask("");
    REQUIRE_FALSE(Tasks().empty());
    for (const auto& [type, task] : Tasks()) {
        CHECK_FALSE(task->mGotTag_);
        CHECK(task->mAchiveCount_ == (type == DailyTaskType::eLogin ? 1 : 0));
    }
    CHECK(daily.mDailyTaskRewardIndexes.empty());
    CHECK(daily.mDailyTaskActiveValue == 0);
    CHECK(Manager<ServerSync>().mIsNeedSyncDailyTaskStatus_);
    REQUIRE(daily.mDailyTaskStatus);
    CHECK(daily.mDailyTaskStatus->tasks_size() == static_cast<int>(Tasks().size()));
}

TEST_CASE("the server's record comes back into the tasks, skipping a kind that the game does not know") {
    NewPlayer game;
    DailyActivity& daily = Manager<DailyActivity>();
    daily.CheckResetDailyTask("");
    // Taken after the reset has filled the map; on an empty map begin() could not be dereferenced.
    const DailyTaskType first = Tasks().begin()->first;

    DailyTaskStatus status;
    TaskInfo& known = *status.add_tasks();
    known.set_type(static_cast<int32_t>(first));
    known.set_achivecount(7);
    known.set_isgetted(true);
    // This kind has no task in the map, so restoring must pass over it and still apply the rest of
    // the record.
    status.add_tasks()->set_type(9999);
    status.set_activevalue(40);
    status.add_rewardedindexed(0);
    // A last reset of this very moment makes the record today's, so its values are restored and
    // not wiped.
    status.set_lastresettimestamp(static_cast<uint64_t>(Calendar::GetTimeStamp(true)));
    daily.CheckResetDailyTask(Encoded(status));

    CHECK(Tasks().at(first)->mAchiveCount_ == 7);
    CHECK(Tasks().at(first)->mGotTag_);
    CHECK(daily.mDailyTaskActiveValue == 40);
    CHECK(daily.mDailyTaskRewardIndexes == std::vector<int>{0});
    CHECK_FALSE(daily.IsRecoveryDailyTaskByNetData);

    // What goes up again is what came down.
    const auto record = daily.GenNewDailyTaskStatus(daily.mDailyTaskStatus);
    CHECK(record->activevalue() == 40);
    CHECK(record->lastresettimestamp() == status.lastresettimestamp());
    // Stays false when the kind is absent from the record, so one check covers both a lost entry
    // and wrong values.
    bool found = false;
    for (const TaskInfo& info : record->tasks())
        if (info.type() == static_cast<int32_t>(first)) found = info.achivecount() == 7 && info.isgetted();
    CHECK(found);
}

TEST_CASE("a record that cannot be read changes nothing; without the server a new day resets the tasks") {
    NewPlayer game;
    DailyActivity& daily = Manager<DailyActivity>();
    daily.mDailyTaskActiveValue = 12;
    // Two ways to be unreadable: a percent sign is outside the Base64 alphabet, while the next
    // text decodes well but its bytes end in the middle of a protobuf varint.
    daily.CheckResetDailyTask("%%%");
    daily.CheckResetDailyTask(wire::ToBase64("\xff\xff\xff"));
    CHECK(daily.mDailyTaskActiveValue == 12);

    *SessionFlags::IsUseTcp = false;
    Manager<Calendar>().mSyncTime_ = static_cast<uint64_t>(Calendar::GetLocalTimeStamp(true));
    // Both stamps are in milliseconds. Two whole days back, 172,800,000 ms, crosses a day's end at
    // whatever hour the test runs.
    daily.mLastResetDailyTaskTimestamp = Manager<Calendar>().mSyncTime_ - uint64_t{2} * 86'400'000;
    daily.CheckNewDayAndRestDailyTaskData();
    CHECK(daily.mDailyTaskActiveValue == 0);
    CHECK(daily.mLastResetDailyTaskTimestamp == Manager<Calendar>().mSyncTime_);
}
