#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/collections/Shared.h"
#include "game/session/ServerRequests.h"

class BaseEquipmentData;
class BaseItemData;
class PaymentItems;
class RewardItems;

/// A facet of PlaneTcpOp: the store's purchases, gold and stamina for gems, equipment offers, the spending ladder and
/// the piggy bank. None of these grants what the store sold: the caller does, once it has the server's word.
class PaymentOps {
public:
    using Done = std::function<void(bool success)>;

    using PayAnswer = ServerRequests::PayAnswer;
    /// Only the order text goes: the server knows the product by it. The goods are null unless it delivered them.
    static void Pay(int payId, const std::string& orderInfo,
                    std::function<void(const PaymentItems* rewards, float totalPay, PayAnswer answer)> callback);
    static void IOSRestore(uint32_t payid, std::function<void(bool, uint32_t payid, const RewardItems*)> callback);
    /// Calls back with the new gold and gem balances.
    static void BuyGoldOnStore(int index, int goldCount,
                               std::function<void(uint32_t gold, uint32_t diamond, bool success)> callback);
    static void EquipPayment(Done callback, const std::shared_ptr<BaseEquipmentData>& equipment);
    /// The new-user ladder in the first week. No items at all when nothing was granted.
    static void GetTotalPayReward(int index,
                                  std::function<void(std::optional<SharedList<BaseItemData>> reward)> callback);
    static void GetPiggBankData(Done callback);
    /// 0 gems, 1 a watched advertisement, 2 a video ticket, 3 an energy item. Calls back with the new stamina and
    /// the time stamp of its next point.
    static void BuyEnergy(int mode, std::function<void(bool, int energyCount, int64_t refreshTime)> callback);
};
