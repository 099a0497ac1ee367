#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ops/OperationTypes.h"

class HLPlatformConfigData;
class HomelandAttackInformation;
class HomelandPlayer;
struct HL_BoosterData;

namespace PlaneTcp {

/// The operations of raids on other players' bases: the candidates, scouting, opening a raid or a revenge, the
/// report of its end, the logs, and the raid records of the idle-production board. The battle itself is the flow's.
class HomelandRaidOps {
public:
    using Layout = std::shared_ptr<Repeated<HLPlatformConfigData>>;
    using Set = std::shared_ptr<RewardItems>;
    using Log = SharedList<HomelandAttackInformation>;

    /// What the server says of a finished raid. The caller grants the sets.
    struct RaidReport {
        Set increase;
        int mRankScore = 0;
        int tRankScore = 0;
        Set change;
        int staminaLeft = 0;
        int64_t staminaTimestamp = 0;
        int deltaScore = 0;
        bool isDummy = false;
        int playerDelta = 0;
        bool isFirstScoreHighTo8000 = false;
    };

    /// One entry a candidate in each list: uuid, rank score, the loot for beating them and their record.
    static void HomelandQueryList(
        std::function<void(bool, int rankScore, const std::vector<std::string>& players, const std::vector<int>& scores,
                           const SharedList<RewardItems>& loot, const SharedList<HomelandPlayer>& records)>
            callback);
    /// The target's layout and its four boosters.
    static void HomelandQueryPlayer(const std::string& tUUID,
                                    std::function<void(bool, Layout, const SharedList<HL_BoosterData>&)> callback);
    /// isInvaded means that the target is under attack already.
    static void HomelandInvade(
        const std::string& otherPlayerUUID,
        std::function<void(bool, bool isInvaded, const std::string& uuid, int64_t start)> callback);
    static void VerifyInvadeResult(const std::string& otherPlayerUUID, bool isDefeated, int beatedPlatformCount,
                                   int64_t beginTime, int beatedCannonCount, const std::vector<bool>& defeatedList,
                                   std::function<void(bool, const RaidReport&)> callback);
    static void HomelandRevenge(const std::string& otherPlayerUUID, int64_t attackedTime,
                                std::function<void(bool, bool isValid, Layout, int64_t start)> callback);
    /// Rank scores are -1 after a failure.
    static void VerifyRevengeResult(
        const std::string& otherPlayerUUID, bool isDefeated, int64_t beginTime,
        std::function<void(bool, Set increase, int mRankScore, int tRankScore, Set change)> callback);
    static void QueryHomelandInformation(std::function<void(bool, const Log& attacks, const Log& defences)> callback);

    // The board's raid records change only with these three, each to the server's whole list.
    static void GetHomelandInvadeReward(const std::string& uuid, int64_t time, std::function<void(bool)> callback);
    static void GetHomelandInvadeInformation(std::function<void(bool)> callback);
    static void DeleteHomelandInvadeInformation(const std::string& uuid, int64_t time,
                                                std::function<void(bool)> callback);
};

}  // namespace PlaneTcp
