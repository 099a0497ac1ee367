#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ops/battle/BattleRequests.h"

class ExpeditionBattleData;
class RewardItems;
namespace PlaneTcp {
class ReqExpeditionModeDataArray;
}

/// A facet of PlaneTcpOp: the expedition, whose map and plane the client keeps and mirrors to the server, and the
/// illegal zone's battles and best points. A difficulty goes as "E", "N" or "H".
class ExpeditionOps {
public:
    using GoodsList = battle_requests::GoodsList;
    using Done = std::function<void(bool success)>;
    /// The set is null on a failure, and valid during the call only.
    using ItemsDone = std::function<void(bool success, const RewardItems* items)>;
    using OverDone =
        std::function<void(bool success, int coinCount, int exchangeCoinCount, int failureCode, GoodsList goods)>;

    /// `mode` is the battle cell's type.
    static void ExpeditionEnter(int activityIndex, int mode, const std::string& diffculty, Done callback);
    /// The reply's coins are the gold held afterwards. The callback runs before that total is applied, so that it
    /// can work out the gain from the gold still held.
    static void ExpeditionModeOverAboutData(int mode, int coinCount, const std::string& diffculty,
                                            const BattleScore::NormalLevelWaveData& wave, int expGemCount,
                                            OverDone callback);
    /// Mirrors the map and the plane, with what the expedition's shop sold, if anything.
    static void ExpeditionAboutData(const SharedList<BaseItemData>* shopGoods, ItemsDone callback, bool isShowUI);
    static void ExpeditionFAQ(Done callback);
    static void ExpeditionRevive(int useMovieTicketCount, int useDiamondCount, Done callback);
    static void ExpeditionBox(int difficult, int coinCount, ItemsDone callback);
    static void IllegalZoneModeOverAboutData(int index, int coinCount, const SharedList<BaseItemData>& drops,
                                             int expCount, int expGemCount, OverDone callback);
    /// Its outcome is ignored: the next stage uploads the points again.
    static void IllegalZoneAboutData();

    static ::ExpeditionBattleData ExpeditionBattleData();
    static std::vector<PlaneTcp::ReqExpeditionModeDataArray> ReqExpeditionModeDataArray();
    static std::vector<uint32_t> IllegalMaxPoints();
};
