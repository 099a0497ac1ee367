#pragma once

#include <functional>
#include <string>

#include "ops/OperationTypes.h"

class BaseEquipmentData;
class PaymentItems;
class WeekTaskInfos;
enum class DailyTaskType;

namespace PlaneTcp {

class DailyRestVars;

/// The operations that claim what tasks have earned: the novice days and their point chests, the daily tasks and
/// their activity chests, the weekly tasks and the stage awards. They hand the server's answer on; the callers grant.
class TaskOps {
public:
    using Payment = std::shared_ptr<PaymentItems>;
    using WeekAnswer = std::function<void(bool, const SharedList<WeekTaskInfos>&, Payment)>;

    static void GetNoviceTaskReward(int dayIndex, int taskIndex, std::function<void(const MaybeItems&)> callback);
    /// Calls back before the novice state is replaced. Chest 3 carries the player's pick.
    static void OpenNoviceTaskBox(int chestIndex, const std::shared_ptr<BaseEquipmentData>& equipment,
                                  std::function<void(const MaybeItems&)> callback);

    /// Answers the day's activity points, or -1.
    static void DealDailyTask(DailyTaskType type, std::function<void(bool, int)> callback);
    static void DealDailyTaskProgress(int chestIndex, std::function<void(bool, Payment, int)> callback);
    static void DealAllDailyTask(std::function<void(bool, Payment)> callback);
    static void GetAllDailyTaskStatus(std::function<void(bool, std::shared_ptr<DailyRestVars>)> callback);

    static void DealWeeklyTask(DailyTaskType type, WeekAnswer callback);
    static void DealAllWeeklyTask(WeekAnswer callback);

    static void DealChapterProgress(int index, std::function<void(bool, Payment)> callback);
    static void DealChapterProgressNew(int index, std::function<void(bool, Payment)> callback);
    /// Answers the claimed marks, one character for each award.
    static void DealAllChapterProgress(std::function<void(bool, const std::string&, Payment)> callback);
    static void DealAllChapterProgressNew(std::function<void(bool, const std::string&, Payment)> callback);
};

}  // namespace PlaneTcp
