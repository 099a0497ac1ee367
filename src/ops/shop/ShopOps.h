#pragma once

#include <functional>
#include <vector>

#include "ops/OperationTypes.h"

namespace PlaneTcp {

class DiamondHourlyShop;

/// The operations of the shops that take advertisements, video tickets or gems: the free-rewards video shop, the
/// shop's daily free gems and gold, the self-service shop, the hourly gem shop and the in-battle conversion.
class ShopOps {
public:
    /// What video tickets are spent on.
    enum class TicketType {
        eBattleSupply = 0,
        eEndlessSelectSkill = 1,
        eLackShopCoin = 2,
        eTimeReward = 3,
        eGameOver = 4
    };
    using HourlyShop = std::shared_ptr<DiamondHourlyShop>;

    static void VideoShop(int index, bool isUseVideoTicket, std::function<void(bool)> callback);
    static void VideoShopRefresh(bool isUseVideoTicket, std::function<void(bool, const std::vector<int>&)> callback);
    /// Type 0 the free gems, 1 the free gold. The window grants the first set and takes the second; the daily flags
    /// change after its callback.
    static void VideoGetItemsOfShop(
        int type, bool isUseTicket, int goldCount,
        std::function<void(bool, std::shared_ptr<RewardItems> increase, std::shared_ptr<RewardItems> reduce)> callback);
    /// 1 on success, 0 on failure.
    static void WatchAdVideo(std::function<void(int)> callback);
    /// Answers the tickets left, which it sets in the storage, or -1.
    static void ConsumeVideoTickets(std::function<void(int)> callback, TicketType type, int count);
    static void SelfServiceShop(std::function<void(bool)> callback, const std::vector<int>& indexes);

    static void GetDiamondHourlyShop(std::function<void(bool, HourlyShop)> callback);
    /// The cell grants `increase` and sets the gems itself.
    static void BuyDiamondHourlyShop(
        int64_t version, int buyIndex, int openMode,
        std::function<void(bool, std::shared_ptr<RewardItems> increase, int diamond, HourlyShop shop)> callback);
    /// The experience window takes the gems and adds the experience after a true answer.
    static void InGameShopConversion(int diamondCount, std::function<void(bool)> callback);
    /// The gold that the shortage windows trade: 0 for gems at the shortage rate, 1 for a watched advert. The server's
    /// totals are set after the callback, which books the trade itself.
    static void BuyLackGold(int way, int goldCount, std::function<void(bool)> callback);
};

}  // namespace PlaneTcp
