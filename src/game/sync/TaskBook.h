#pragma once

#include "framework/collections/Shared.h"
#include "game/Facets.h"

class DailyExpAward;
class DailyTaskData;
class NoviceTaskData;
class WeekTaskData;
enum class DailyTaskType;
enum class NoviceSevenDayTaskType;

/// A facet of GameRunningData: the daily and weekly tasks, and those of a new player's first seven days.
class TaskBook {
public:
    SharedMap<DailyTaskType, DailyTaskData> mDailyTaskDataDic_;
    SharedList<DailyExpAward> mDailyExpAwardList_;
    SharedMap<DailyTaskType, WeekTaskData> mWeekTaskDataDic_;
    /// For the task of the idle reward; each new day sets it again.
    bool mTimeRewardTaskTag_ = true;

    bool mIsOpenNoviceTaskActivity_ = false;
    /// One for each day.
    SharedList<NoviceTaskData> mAllNoviceTaskDataList_;
    int mCurDayIndex_ = 1;
    int64_t mLastResetNoviceTaskTimestamp_ = 0;
    OrderedMap<NoviceSevenDayTaskType, int> mCompleteCountByTaskType_;
    /// For each day: which tasks' rewards are claimed, and whether its gifts were looked at.
    std::vector<OrderedMap<int, bool>> mIsGetRewardByNoviceTaskIndex_;
    std::vector<bool> mWelfareTouched_;
    /// The points collected, and which of their rewards are claimed.
    int mAllGetTaskIntegral_ = 0;
    std::vector<bool> mGetTaskIntegralReward_ = std::vector<bool>(4);
};
