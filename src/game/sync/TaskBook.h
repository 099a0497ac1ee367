#pragma once

#include <array>

#include "framework/collections/Shared.h"
#include "game/Facets.h"

namespace google::protobuf {
template <class T>
class RepeatedPtrField;
}
class WeekTaskInfos;
class DailyExpAward;
class TaskIntegralData;
class TLActivityData;
enum class TLActivityType;
class DailyTaskData;
class NoviceTaskData;
class WeekTaskData;
enum class DailyTaskType;
enum class NoviceSevenDayTaskType;

/// A facet of GameRunningData: the daily and weekly tasks, and those of a new player's first seven days.
class TaskBook {
public:
    /// The analytics marks of the first week's points, in their order.
    static constexpr std::array<int, 4> kIntegralMarks{25, 50, 75, 100};
    static constexpr int kNoviceDays = 7;
    static constexpr int kNoviceTasksPerDay = 15;

    // Progress, as the game reports it.
    void UpdateDailyTaskByType(DailyTaskType type, int count);
    /// `isRefreshDaily` is the day's login, which the server counts when there is one.
    void UpdateWeekTaskProgress(DailyTaskType type, int count, bool isRefreshDaily = false);
    void CheckWeekTaskInfos(const google::protobuf::RepeatedPtrField<WeekTaskInfos>& infos);
    /// Counts only during the first week.
    void SetCompleteCountByTaskType(NoviceSevenDayTaskType type, int count);
    void AddTaskIntegralCount(int count);

    // The tables.
    void InitDailyTaskData();
    void InitDailyExpAwardsData();
    /// With the server on, a new week's tasks come from it instead.
    void InitWeekTaskData(bool isRefresh);
    void InitAllNoviceTaskData();
    void InitTLActivityData();

    const auto& GetDailyTaskDic() const { return mDailyTaskDataDic_; }
    const auto& GetDailyExpAwardList() const { return mDailyExpAwardList_; }
    const auto& GetWeekTaskData() const { return mWeekTaskDataDic_; }
    static const std::vector<int>& GetDailyTaskRewardedIndexes();

    const auto& GetAllNoviceTaskData() const { return mAllNoviceTaskDataList_; }
    /// Null outside the week; days go from 0.
    std::shared_ptr<NoviceTaskData> GetOneDayNoviceTaskData(int day) const;
    const auto& GetAllCompleteCountBySevenDayTaskType() const { return mCompleteCountByTaskType_; }
    /// What the player has done of that kind; some kinds are read from the player's state.
    int GetCompleteCountByTaskType(NoviceSevenDayTaskType type) const;
    const auto& GetAllIsGetNoviceTaskReward() const { return mIsGetRewardByNoviceTaskIndex_; }
    const OrderedMap<int, bool>* GetOneDayIsGetNoviceTaskReward(int day) const;
    bool IsGetOneDayRewardByNoviceTaskIndex(int day, int task) const;
    void SetIsGetRewardByNoviceTaskIndex(int day, int task, bool isGet);
    int CurDayIndex() const { return mCurDayIndex_; }
    void CurDayIndex(int day);
    bool IsOpenNoviceTaskActivity() const { return mIsOpenNoviceTaskActivity_; }
    void IsOpenNoviceTaskActivity(bool open) { mIsOpenNoviceTaskActivity_ = open; }
    const auto& GetAllIsGetTaskIntegralRewardStatus() const { return mGetTaskIntegralReward_; }
    bool IsGetTaskIntegralReward(int index) const;
    void SetIsGetTaskIntegralReward(int index);
    static SharedList<TaskIntegralData> GetAllTaskIntegralRewardList();
    void DoNoviceTaskDotLogic() const;
    /// Builds the entries on first use; null for a type that the table lacks.
    std::shared_ptr<TLActivityData> GetTLActivityDataByType(TLActivityType type);
    /// Moves the first week on by the days that have passed since it last moved.
    void CheckNoviceTaskNewDayUpdate();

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
    /// Whether each mark of the points has been reported.
    bool mIsAchieveSevact_25 = false;
    bool mIsAchieveSevact_50 = false;
    bool mIsAchieveSevact_75 = false;
    bool mIsAchieveSevact_100 = false;
    /// The flag of a mark, by its place in kIntegralMarks. Throws std::out_of_range.
    bool& IsAchieveSevact(size_t mark);
};
