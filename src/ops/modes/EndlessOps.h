#pragma once

#include <functional>
#include <optional>

#include "ops/battle/BattleRequests.h"

class RewardItems;
class SweepData;
enum class SweepType;

/// A facet of PlaneTcpOp: the endless mode's entries, settlement and chests, and the sweeps of every mode.
class EndlessOps {
public:
    using DropList = battle_requests::DropList;
    using GoodsList = battle_requests::GoodsList;
    using Waves = battle_requests::Waves;
    using Done = std::function<void(bool success)>;
    using RemainingDone = std::function<void(bool success, int buyRemaining, int enterRemaining)>;
    using OverDone =
        std::function<void(bool success, int coinCount, int exchangeCoinCount, int failureCode, GoodsList goods)>;
    /// No items at all when the reply had no reward; valid during the call only.
    using SweepRewardDone = std::function<void(std::optional<SharedList<BaseItemData>> reward, int expCount)>;

    static void EndlessRemainingTimes(int buyTimes, RemainingDone callback);
    static void EndlessEnter(std::function<void(bool, DropList)> callback);
    /// The caller pays the entry, 50 diamonds or an entry and 5 stamina, and the server books the same.
    static void EndlessEnterNew(std::function<void(bool, DropList)> callback, bool isUseGemed);
    /// `wave` counts the waves passed; the equipment of either list cannot be reported.
    static void EndlessModeOverAboutData(int wave, int coinCount, const Waves& waves,
                                         const SharedList<BaseItemData>& drops,
                                         const SharedList<BaseItemData>& shopGoods, int expGemCount, int sweepUnluck,
                                         OverDone callback);
    static void OpenEndless(Done callback);
    /// Calls back before the chests' times and the diamonds are applied.
    static void GetEndlessBoxReward(int boxType, bool useDiamond,
                                    std::function<void(bool, const RewardItems* rewards)> callback);
    static void EndlessBoxUseMovieTicket(int boxType, int useMovieTicketCount,
                                         std::function<void(bool, int remaining)> callback);

    static void UploadSweepData(const SweepData& sweep, Done callback);
    /// Calls back with the entries left, then the bought entries left.
    static void UploadActivitySweepData(const SweepData& sweep, bool useStamina, int uiId, int serverId,
                                        bool isDiamoand, std::function<void(bool, int, int)> callback);
    static void UploadEndlessSweepData(const SweepData& sweep, bool isDiamoand, Done callback);
    static void GetSweepReward(SweepType type, int level, SweepRewardDone callback);
    static void GetAllMainTraceSweepRewards(const std::vector<int>& completedIndexes, SweepRewardDone callback);
};
