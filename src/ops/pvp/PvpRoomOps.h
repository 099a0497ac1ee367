#pragma once

#include <functional>
#include <string>
#include <vector>

class RewardItems;

/// A facet of PlaneTcpOp: the rooms of a friendly duel. `costType` is the room's stake as the chat names it.
class PvpRoomOps {
public:
    using Done = std::function<void(bool success)>;

    /// A negative room is none.
    static void CreatePvpRoom(int costType, std::function<void(bool, int roomId, int setId)> callback);
    static void JoinPvpRoom(bool randomJoin, int roomId, int costType,
                            std::function<void(bool, int roomId, int setId, const std::string& uuid)> callback);
    static void LeavePvpRoom(int roomId, Done callback);
    /// The player's state in the duel, as the chat writes it; the server only passes it on.
    static void SetPvpInformation(int roomId, const std::string& info, Done callback);
    static void GetPvpInformation(int roomId, const std::string& playerUUID,
                                  std::function<void(bool, const std::string& info)> callback);
    static void PvpEnterCost(int costType, Done callback);
    /// The reply's goods are granted before the callback, which gets them: the prize of a win, the stake of a duel that
    /// nobody won, or nothing; null on a failure.
    static void PvpEndGet(int costType, bool isWin, std::function<void(bool, const RewardItems* increase)> callback);
    /// The reply's goods are granted before the callback, which gets them to show; null on a failure.
    static void ClaimPvpRankReward(const std::vector<int>& rows,
                                   std::function<void(bool, const RewardItems* reward)> callback);
    static void ClaimPvpPassReward(const std::vector<int>& freeLevels, const std::vector<int>& tokenLevels,
                                   std::function<void(bool, const RewardItems* reward)> callback);
};
