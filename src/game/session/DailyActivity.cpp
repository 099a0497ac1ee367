/*
 * Keeps the day's task progress in step between the task book, this facet's points and chest
 * indexes, and a protobuf record. A Base64 record is loaded into the first two and then put
 * through the new-day check, which may reset it at once; an empty one goes straight to the reset.
 * The reset stamp has to be set before UpdateDailyTaskData, because the record built at its end
 * copies that stamp.
 */
#include "game/session/DailyActivity.h"

#include "data/tasks/DailyTaskType.h"
#include "data/tasks/RecurringTask.h"
#include "game/Facets.h"
#include "game/session/Calendar.h"
#include "game/session/SessionFlags.h"
#include "game/sync/ServerSync.h"
#include "game/sync/TaskBook.h"
#include "net/wire/Base64.h"
#include "protocol/common/Tasks.pb.h"
#include "save/PlayerArchive.h"

namespace {

uint64_t Now() {
    return static_cast<uint64_t>(Calendar::GetTimeStamp(true));
}

}  // namespace

void DailyActivity::CheckResetDailyTask(const std::string& base64) {
    if (base64.empty()) {
        mLastResetDailyTaskTimestamp = Now();
        UpdateDailyTaskData();
    } else {
        const std::optional<std::string> bytes = wire::FromBase64(base64);
        DailyTaskStatus status;
        // Decoding is finished and checked before the first task is touched, so a bad record
        // leaves no half-applied state. The return also skips the sync flag below.
        if (!bytes || !status.ParseFromString(*bytes) || !status.IsInitialized()) {
            Log::Warning("****jx parse DailyTaskStatus error ");
            return;
        }
        const auto& tasks = Running<TaskBook>().mDailyTaskDataDic_;
        for (const TaskInfo& info : status.tasks()) {
            const auto found = tasks.find(static_cast<DailyTaskType>(info.type()));
            // Types that the task book does not hold are passed over, and tasks that the record
            // does not mention keep their present values.
            if (found == tasks.end() || !found->second) continue;
            found->second->mGotTag_ = info.isgetted();
            found->second->mAchiveCount_ = info.achivecount();
        }
        mDailyTaskActiveValue = status.activevalue();
        mDailyTaskRewardIndexes.assign(status.rewardedindexed().begin(), status.rewardedindexed().end());
        IsRecoveryDailyTaskByNetData = false;
        // Has to be in place before the check on the next line, which compares it with now: a
        // stamp from an earlier day makes it clear the values just loaded.
        mLastResetDailyTaskTimestamp = status.lastresettimestamp();
        CheckNewDayAndRestDailyTaskData();
    }
    if (mLastResetDailyTaskTimestamp != 0) Manager<ServerSync>().SetDailyTaskSyncFlag();
}

void DailyActivity::CheckNewDayAndRestDailyTaskData() {
    if (*SessionFlags::IsUseTcp) return;
    // A stamp of 0 forces a reset. Any other stamp cannot cause one before the server's time is
    // known, since IsOneDaySafe answers true until then.
    if (mLastResetDailyTaskTimestamp != 0 && Calendar::IsOneDaySafe(mLastResetDailyTaskTimestamp, Now())) return;
    mLastResetDailyTaskTimestamp = Now();
    UpdateDailyTaskData();
}

void DailyActivity::UpdateDailyTaskData() {
    TaskBook& book = Running<TaskBook>();
    book.InitDailyTaskData();
    for (const auto& [type, task] : book.mDailyTaskDataDic_) {
        if (!task) continue;
        task->mGotTag_ = false;
        task->mAchiveCount_ = type == DailyTaskType::eLogin ? 1 : 0;
    }
    mDailyTaskRewardIndexes.clear();
    mDailyTaskActiveValue = 0;
    Manager<PlayerArchive>().SaveArchiveData();
    GenNewDailyTaskStatus(mDailyTaskStatus);
}

std::shared_ptr<DailyTaskStatus> DailyActivity::GenNewDailyTaskStatus(std::shared_ptr<DailyTaskStatus>& record, bool) {
    if (!record) record = std::make_shared<DailyTaskStatus>();
    const auto& tasks = Running<TaskBook>().mDailyTaskDataDic_;
    // With an empty task book the record keeps the tasks it had, while the points, chests and
    // stamp below are still rewritten.
    if (!tasks.empty()) {
        record->clear_tasks();
        for (const auto& [type, task] : tasks) {
            TaskInfo& info = *record->add_tasks();
            info.set_type(static_cast<int32_t>(type));
            info.set_achivecount(task ? task->mAchiveCount_ : 0);
            info.set_isgetted(task && task->mGotTag_);
        }
    }
    record->set_activevalue(mDailyTaskActiveValue);
    record->clear_rewardedindexed();
    for (const int index : mDailyTaskRewardIndexes) record->add_rewardedindexed(index);
    record->set_lastresettimestamp(mLastResetDailyTaskTimestamp);
    return record;
}

void DailyActivity::SyncDailyTaskStatus(bool forUpload, const std::function<void()>&) {
    GenNewDailyTaskStatus(mDailyTaskStatus, forUpload);
}

void DailyActivity::SyncDailyTaskStatusSilent() {
    if (mLastResetDailyTaskTimestamp != 0) Manager<ServerSync>().SetDailyTaskSyncFlag();
}
