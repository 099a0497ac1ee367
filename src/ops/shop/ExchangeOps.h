#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ops/OperationTypes.h"

class VantorExchange;

namespace PlaneTcp {

/// The operations of the stores that take an event's own currency: the world boss's, the gem carnival, vouchers, the
/// token store, the holiday exchange and the dice board's.
class ExchangeOps {
public:
    static void WorldBossShopReward(int shopIndex, int amount, int weekIndex, std::function<void(bool)> callback);
    static void GetWorldBossConversionData(std::function<void(bool, const std::vector<unsigned int>&)> callback);
    /// The window grants the items.
    static void GemCarnivalExchange(
        std::function<void(const MaybeItems& items, unsigned int consumedGem, unsigned int gotBit)> callback,
        int index);
    static void GetVoucherRewards(std::function<void(bool)> callback, int index, const std::vector<int>* exList);
    static void GetVantorExchangeList(std::function<void(const std::optional<SharedList<VantorExchange>>&)> callback);
    static void VantorExchangeItem(std::function<void(bool)> callback, const std::string& id, int count);
    /// The window grants the items.
    static void ExchangeReward(int index, int count, std::function<void(const MaybeItems&)> callback);

    /// The board moves by the rolls and grants the reward; new players' boards have messages of their own.
    static void DiceActivity(std::function<void(bool, const std::vector<unsigned int>& rolls,
                                                std::shared_ptr<RewardItems> reward, unsigned int diceLeft)>
                                 callback,
                             int throwCount, int throwPoint, bool useDiamondThrow, int coinRatio);
    static void DiceShopReward(
        int itemDataIndex, int itemCount,
        std::function<void(bool, std::shared_ptr<RewardItems> reward, unsigned int starsLeft)> callback);
};

}  // namespace PlaneTcp
