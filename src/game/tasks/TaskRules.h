#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class DailyExpAward;
class DailyTaskData;
class StageAward;
class WeekTaskData;

/// The rules of the daily and weekly task window that do not depend on its views: which tasks are listed in which
/// group and order, which chests and stage awards can be claimed, and what a claim changes in the player's model.
namespace TaskRules {

/// The points that the day's chests reach, in the ranges that the analytics mark.
inline constexpr int kPointMarks[] = {20, 40, 60, 80, 100};
/// The weekly bar fills at this many coins.
inline constexpr int kWeekCoinGoal = 50;
/// A day in milliseconds.
inline constexpr int64_t kDayMillis = 86'400'000;

template <class Task>
struct Groups {
    /// Done and unclaimed, in progress, claimed: the order of the rows.
    std::vector<std::shared_ptr<Task>> achieved, going, got;
    std::vector<std::shared_ptr<Task>> Rows() const;
};

/// The day's tasks in the table's order; the dismantling task is left out while dismantling is locked. Each listed
/// task's sort index becomes its place among the listed ones.
Groups<DailyTaskData> GroupDailyTasks();
/// The same for the week's, where the task of finishing other weekly tasks leads those in progress.
Groups<WeekTaskData> GroupWeekTasks();

/// Today's points as the bar shows them: none while they are unknown.
int ShownPoints();
bool IsChestClaimed(const DailyExpAward& chest);
bool IsChestClaimable(const DailyExpAward& chest, int points);
struct ChestScan {
    bool anyClaimable = false;
    bool allClaimed = false;
};
ChestScan ScanChests(int points);
/// The first chest, in row order, that is not claimed and that the points reach.
bool FirstUnclaimedChestReady(int points);
/// The points still missing for the next chest that the points do not reach; 0 past the last.
int MissingPoints(int points);

bool IsAwardReached(const StageAward& award);
int CountClaimableAwards();

/// A single daily claim that the server granted: the task is claimed and the day's points become the server's total,
/// or, when it sent none (-1), grow by the task's points. False when the task was already claimed.
bool ApplyDailyClaim(DailyTaskData& task, int serverTotal);
/// A weekly task claimed: it advances the task of finishing weekly tasks, unless it is that task. True when that
/// task moved, which is what an undo must take back.
bool ApplyWeeklyClaim(WeekTaskData& task);
/// Undoes ApplyWeeklyClaim for a claim that the server refused.
void UndoWeeklyClaim(WeekTaskData& task, bool advanced);
/// Saves the tasks and marks them for the server.
void SaveTasks();

}  // namespace TaskRules
