#pragma once

// Ledger counters that more than one handler reads or sets. Those named "day." end with the server's day.

namespace backend::counters {

/// The campaign battles settled today: the day's first pays double.
inline constexpr const char* kFirstBattlePlayed = "day.campaign.played";
/// Set when the day's time reward is collected.
inline constexpr const char* kTimeRewardTaken = "day.timeRewardTaken";
/// Set when the day's task state has been stored, so that login sends it back instead of a new day.
inline constexpr const char* kDailyTasksKept = "day.dailyTasksKept";

}  // namespace backend::counters
