#pragma once

// Ledger counters that more than one handler reads or sets. Those named "day." end with the server's day.

namespace backend::counters {

/// Set by the campaign's settlement: the day's first battle pays double only once.
inline constexpr const char* kFirstBattlePlayed = "day.firstBattlePlayed";
/// Set when the day's time reward is collected.
inline constexpr const char* kTimeRewardTaken = "day.timeRewardTaken";
/// Set when the day's task state has been stored, so that login sends it back instead of a new day.
inline constexpr const char* kDailyTasksKept = "day.dailyTasksKept";
/// The battle that has been entered and not settled, as its entry's request type, or 0. A resume sends the same
/// entry again and pays nothing; giving the battle up clears it.
inline constexpr const char* kOpenBattle = "battle.open";

}  // namespace backend::counters
