#pragma once

#include <cstdint>
#include <vector>

/// A facet of GameManager: the activity points that today's tasks have earned, and the chests that they opened.
class DailyActivity {
public:
    /// -1 until they are known.
    int mDailyTaskActiveValue = -1;
    /// The points that the day's last chest asks for.
    int mDailyTaskActiveMaxValue = 0;
    std::vector<int> mDailyTaskRewardIndexes;
    uint64_t mLastResetDailyTaskTimestamp = 0;
};
