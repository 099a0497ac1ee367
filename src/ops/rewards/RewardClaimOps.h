#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ops/OperationTypes.h"

class PaymentItems;

namespace PlaneTcp {

/// The operations that claim a reward that the player has earned or been given: the offline reward, the login gifts,
/// the daily supply, sign-in, the token pass, the holiday exchanges, the growth fund, gift codes and the come-back
/// rewards. Unless a line says so, the calling window grants what it is handed.
class RewardClaimOps {
public:
    using ItemsAnswer = std::function<void(const MaybeItems&)>;
    using PassAnswer = std::function<void(const MaybeItems&, int claimedBits)>;

    /// Proposes the items that the window worked out; the server confirms them.
    static void GetOfflineTimeRewards(uint64_t ts, const ItemList& items, int mode,
                                      std::function<void(const MaybeItems&, uint64_t lastCollected)> callback);
    static void GetLoginGiftReward(std::function<void(const MaybeItems&, uint64_t dayEnd)> callback);
    static void GetTimedLoginReward(int index, ItemsAnswer callback);
    /// Takes the cost away first.
    static void GetDailySupplyReward(int index, std::function<void(const MaybeItems&, int64_t nextTime)> callback);

    static void SignInDay(
        int dayIndex, int signInType, int goodsId, int planeId, int count,
        std::function<void(bool, std::shared_ptr<RewardItems>, unsigned int signedBits, int signedDays)> callback);
    static void SignInDayProgress(int index, int signInType,
                                  std::function<void(bool, std::shared_ptr<PaymentItems>, int claimedBits)> callback);

    static void GetBattlePassFreeReward(int index, PassAnswer callback);
    static void GetBattlePassTokenReward(int index, PassAnswer callback);
    static void GetAllBattlePassReward(std::function<void(const MaybeItems&, int freeBits, int paidBits)> callback);
    /// -1 for a failure.
    static void GetBattlePassKillCount(std::function<void(int)> callback);

    /// Both take the cost away first.
    static void GetChristmasReward(int index, int count, ItemsAnswer callback);
    static void GetAnniversaryReward(int index, int count, ItemsAnswer callback);
    static void GetGrowthFundReward(int type, int index, ItemsAnswer callback);
    /// A code refused as unknown shows its own tip and calls nothing back.
    static void ExchangeCdKey(const std::string& code, ItemsAnswer callback);

    static void GetComeBackGiftReward(int type, ItemsAnswer callback);
    /// These two grant, with the pop-up, before they call back.
    static void GetComeBackFighterReward(int planeIndex, std::function<void(bool)> callback);
    static void GetComeBackLoyaltyCardReward(std::function<void(bool)> callback);
};

}  // namespace PlaneTcp
