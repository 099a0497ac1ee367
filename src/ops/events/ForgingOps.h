#pragma once

#include <functional>
#include <vector>

#include "ops/OperationTypes.h"

class EquipmentItem;

namespace PlaneTcp {

/// The operations of the forging event. The first form enters, buys the forged piece and resets; the second enters,
/// collects a progress step and reports a task's progress, and its replies carry the whole event. Failures answer -1
/// for every number.
class ForgingOps {
public:
    static void ForgingActivityEnter(int forgingType, int equipIndex,
                                     std::function<void(bool, float progress, int gemCost, int discount)> callback);
    /// Grants the piece, with the pop-up, and takes its price.
    static void ForgingActivityBuy(std::function<void(bool, int forgedIndex)> callback);
    static void ForgingActivityReset(std::function<void(bool)> callback);

    static void ForgingTwoEnter(int forgingType, int equipIndex,
                                std::function<void(bool, int progress, int diamonds)> callback);
    /// The window grants both the set and the piece.
    static void ForgingTwoGetReward(
        int index, std::function<void(bool, int progress, std::shared_ptr<EquipmentItem> piece,
                                      std::shared_ptr<RewardItems> increase, std::shared_ptr<RewardItems> change)>
                       callback);
    static void ForgingTwoUpdateProgress(
        int cost, int targetStage,
        std::function<void(bool, int progress, int cost, int reward, const std::vector<int>& claimed)> callback);
};

}  // namespace PlaneTcp
