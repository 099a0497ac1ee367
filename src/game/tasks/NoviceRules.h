#pragma once

#include <memory>

class NoviceTaskData;
class SingleTaskData;

/// The first week's tasks by their place in a day: the daily benefits at 0 and 1, the challenges at 2 to 6, the
/// power-ups at 7 to 11 and the gifts from 12. Days here count from 0.
namespace NoviceRules {

inline constexpr int kGroups = 4;
inline constexpr int kWelfareGroup = 3;
inline constexpr int kGroupStart[kGroups] = {0, 2, 7, 12};
inline constexpr int kGroupEnd[kGroups] = {2, 7, 12, 15};
/// The points bar holds this many.
inline constexpr int kPointsBar = 100;

std::shared_ptr<SingleTaskData> TaskAt(const NoviceTaskData& day, int position);
bool IsComplete(const SingleTaskData& task);
bool IsClaimed(int day, int position);
/// An unclaimed, complete task of the group; for the gifts, while the first is unclaimed.
bool GroupDot(int day, int group);
/// Every task of the day that has a claim mark is claimed.
bool IsDayCleared(int day);
/// A task to claim in the day; the gifts stop counting once the day's gifts were looked at and the first is claimed.
bool DayDot(int day);

}  // namespace NoviceRules
