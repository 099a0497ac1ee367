#pragma once

#include <functional>
#include <vector>

#include "ops/OperationTypes.h"

namespace PlaneTcp {

/// The operations of the errands on which idle planes are sent. Every reply carries the whole list of errands, which
/// replaces the stored one; a paid refresh and a speed-up are charged in the reply's costs.
class DelegateTaskOps {
public:
    /// Also copies the refresh and speed-up terms.
    static void GetDelegateTaskList(std::function<void(bool)> callback);
    /// Type 0 free, 1 paid with gems.
    static void RefreshDelegateTask(int taskIndex, int type, std::function<void(bool)> callback);
    static void PickUpDelegateTask(int taskIndex, const std::vector<int>* planeIds, std::function<void(bool)> callback);
    static void SpeedUpDelegateTask(int taskIndex, std::function<void(bool)> callback, int type);
    /// Grants quietly, and answers the items for the window to show.
    static void GetDelegateTaskRewards(int taskIndex, std::function<void(bool, const ItemList&)> callback);
    static void DeleteDelegateTask(int taskIndex, std::function<void(bool)> callback);
    static void RecallDelegateTask(int taskIndex, std::function<void(bool)> callback);
};

}  // namespace PlaneTcp
