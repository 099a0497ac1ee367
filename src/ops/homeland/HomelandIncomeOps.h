#pragma once

#include <functional>
#include <vector>

#include "ops/OperationTypes.h"

class HLBattlePassData;

namespace PlaneTcp {

/// The operations of what the base earns: its pass, its cannon chest, its rank ladder and its idle production.
class HomelandIncomeOps {
public:
    using Pass = std::shared_ptr<HLBattlePassData>;
    using Set = std::shared_ptr<RewardItems>;

    /// Claims levels of both tracks; the caller applies the pass and grants the set.
    static void GetHomeLandBPReward(std::function<void(bool, Pass, Set increase)> callback,
                                    const std::vector<int>& normalReward, const std::vector<int>& specialReward);
    /// After the store has sold the paid track.
    static void PayHomelandVip(std::function<void(bool, Pass)> callback);
    /// Open mode 1 pays with gold, 0 with gems.
    static void GetCannonBoxReward(
        int boxIndex, int openMode,
        std::function<void(bool, Set increase, Set change, unsigned int nextGoldPrice, unsigned int openingsToDouble)>
            callback);
    /// The caller grants the items.
    static void GetHomeLandRankReward(
        std::function<void(bool, const std::vector<unsigned int>& claimed, const ItemList& items)> callback,
        const std::vector<int>& selectRewards);
    /// Starts a production run, whose period and yield the server fixes.
    static void MakeHomelandOfflineReward(std::function<void(bool)> callback);
    /// Collects the run, with the pop-up, which runs callClose when it closes.
    static void GetHomelandOfflineReward(std::function<void(bool)> callback, std::function<void()> callClose);
};

}  // namespace PlaneTcp
