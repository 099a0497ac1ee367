#pragma once

#include <cstdint>
#include <functional>

#include "ops/battle/BattleRequests.h"

/// A facet of PlaneTcpOp: the timed activity stages: their entries, bought entries, drop plans and settlement. An
/// activity goes by its number here, and by its server record's id where a request says `activityId`.
class ActivityOps {
public:
    using DropList = battle_requests::DropList;
    using GoodsList = battle_requests::GoodsList;
    using Waves = battle_requests::Waves;
    using RemainingDone = std::function<void(bool success, int buyRemaining, int enterRemaining)>;
    /// What the caller applies: entries bought and left, stamina, its time stamp and the diamonds left.
    using BoughtDone = std::function<void(bool success, bool isEndless, int buyRemaining, int enterRemaining,
                                          int staminaLeft, int64_t staminaTimestamp, int diamondLeft)>;
    /// `diamond` is the total after an entry paid with diamonds.
    using EnterDone =
        std::function<void(bool success, DropList drops, uint32_t diamond, int buyRemaining, int enterRemaining)>;
    using OverDone =
        std::function<void(bool success, int coinCount, int exchangeCoinCount, int failureCode, GoodsList goods)>;

    static void ActivityRemainingTimes(int activityIndex, int buyTimes, RemainingDone callback);
    static void BuyActivityTimes(bool isEndless, int activityIndex, int id, int buyTimes, BoughtDone callback);
    static void EnterActivityLevel(int activityIndex, int activityExIndex,
                                   std::function<void(bool, DropList)> callback);
    /// `activityExIndex` is the illegal zone's stage, else -1.
    static void EnterActivityLevelNew(int activityIndex, int activityExIndex, bool useDiamond, EnterDone callback);
    /// The caller has taken the stamina already; this only books it on the server.
    static void DeductStaminaOfActivity(int activity, std::function<void(bool, int staminaCost)> callback);
    /// The activity number goes as it is, unlike a campaign stage's index.
    static void ActivityLevelOverAboutData(int activityIndex, int coinCount, const Waves& waves,
                                           const SharedList<BaseItemData>& drops, int passWaveCount, int expCount,
                                           int expGemCount, int sweepUnluck, uint64_t worldBossAllDamage,
                                           OverDone callback);
};
