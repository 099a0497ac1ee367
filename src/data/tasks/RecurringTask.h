#pragma once

#include <string>

#include "data/rewards/Reward.h"
#include "data/tasks/DailyTaskType.h"

/// A task that comes round again, with the player's progress in it.
class RecurringTask {
public:
    /// A pattern that takes the goal, in the form that agrees with it.
    std::string mDescription_() const;

    int mIndex_ = 0;
    std::string mDescriptionKey_;
    DailyTaskType mDailyTaskType_{};
    int mGoalCount_ = 0;
    /// Where its "Go" button leads; -1 for no button.
    int mSkipIndex_ = 0;
    int mAchiveCount_ = 0;
    bool mGotTag_ = false;
    /// For the window that lists it.
    int mSortIndex_ = -1;
};

class DailyTaskData : public RecurringTask {
public:
    void Init(int row);

    /// Activity points.
    int mExp_ = 0;
};

class WeekTaskData : public RecurringTask {
public:
    void Init(int row);

    std::vector<Reward> mAwardList_;
};

/// A chest that opens at a number of the day's activity points.
class DailyExpAward {
public:
    void Init(int row);

    int mIndex_ = 0;
    int mNeedExp_ = 0;
    std::vector<Reward> mAwardList_;
};
