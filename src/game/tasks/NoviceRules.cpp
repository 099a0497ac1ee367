/*
 * Works out from the task book which first-week tasks are complete, claimed or worth a dot, and
 * changes nothing itself. Positions count across the whole day: TaskAt turns one into a group and
 * an index in that group's list, while claims are looked up by the day-wide position as it is. The
 * dots combine both answers.
 */
#include "game/tasks/NoviceRules.h"

#include "data/tasks/NoviceTaskData.h"
#include "framework/Prelude.h"
#include "game/sync/TaskBook.h"

namespace NoviceRules {

namespace {

const NoviceTaskData::TaskList& ListOf(const NoviceTaskData& day, int group) {
    switch (group) {
        case 0:
            return day.mDailyWelfare_;
        case 1:
            return day.mExploreChalleng_;
        case 2:
            return day.mPowerPromote_;
        default:
            return day.mWelfareGift_;
    }
}

// Walks the group's fixed range of positions, not its list, so a sixth challenge would never be
// seen: positions 2 to 6 hold five.
bool AnyToClaim(int day, const NoviceTaskData& tasks, int group) {
    for (int position = kGroupStart[group]; position < kGroupEnd[group]; ++position) {
        const auto task = TaskAt(tasks, position);
        if (task && !IsClaimed(day, position) && IsComplete(*task)) return true;
    }
    return false;
}

}  // namespace

std::shared_ptr<SingleTaskData> TaskAt(const NoviceTaskData& day, int position) {
    for (int group = 0; group < kGroups; ++group) {
        if (position < kGroupStart[group] || position >= kGroupEnd[group]) continue;
        const auto& list = ListOf(day, group);
        // Position 9 lies in the group that starts at 7, so it is index 2 of that group's list.
        const size_t at = static_cast<size_t>(position - kGroupStart[group]);
        // A list shorter than its range gives null here, so callers must test the result.
        return at < list.size() ? list[at] : nullptr;
    }
    return nullptr;
}

bool IsComplete(const SingleTaskData& task) {
    return Running<TaskBook>().GetCompleteCountByTaskType(task.mTaskType_) >= task.mCompleteCount_;
}

bool IsClaimed(int day, int position) {
    return Running<TaskBook>().IsGetOneDayRewardByNoviceTaskIndex(day, position);
}

bool GroupDot(int day, int group) {
    const auto tasks = Running<TaskBook>().GetOneDayNoviceTaskData(day);
    if (!tasks || group < 0 || group >= kGroups) return false;
    if (group == kWelfareGroup)
        return TaskAt(*tasks, kGroupStart[kWelfareGroup]) && !IsClaimed(day, kGroupStart[kWelfareGroup]);
    return AnyToClaim(day, *tasks, group);
}

// A day without claim marks counts as not cleared, so that missing data does not hide its dot.
bool IsDayCleared(int day) {
    const auto* claims = Running<TaskBook>().GetOneDayIsGetNoviceTaskReward(day);
    if (!claims || claims->empty()) return false;
    for (const auto& [position, got] : *claims) {
        if (!got) return false;
    }
    return true;
}

bool DayDot(int day) {
    const TaskBook& book = Running<TaskBook>();
    const auto tasks = book.GetOneDayNoviceTaskData(day);
    if (!tasks || IsDayCleared(day)) return false;
    for (int group = 0; group < kWelfareGroup; ++group) {
        if (AnyToClaim(day, *tasks, group)) return true;
    }
    const bool touched = day >= 0 && day < static_cast<int>(book.mWelfareTouched_.size()) && book.mWelfareTouched_[day];
    // Looking at the gifts is not enough: until position 12 is claimed too, the gifts are still
    // checked below.
    if (touched && IsClaimed(day, kGroupStart[kWelfareGroup])) return false;
    return AnyToClaim(day, *tasks, kWelfareGroup);
}

}  // namespace NoviceRules
