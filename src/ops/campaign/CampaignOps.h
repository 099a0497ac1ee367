#pragma once

#include <cstdint>
#include <functional>

#include "ops/battle/BattleRequests.h"

/// A facet of PlaneTcpOp: a campaign battle on the server, from its entry with the drop plan to its settlement. Stage
/// numbers are the 0-based index here, and index + 1 on the wire.
class CampaignOps {
public:
    using DropList = battle_requests::DropList;
    using GoodsList = battle_requests::GoodsList;
    using Waves = battle_requests::Waves;
    using Done = std::function<void(bool success)>;
    using EnterDone = std::function<void(bool success, DropList drops, DropList firstDrops)>;
    /// The server's gold, its doubling and the gold for the experience gems; then -1, or the failure's code.
    using OverDone = std::function<void(bool success, int coinCount, int doubleCoinCount, int exchangeCoinCount,
                                        int failureCode, GoodsList shopRewards)>;

    /// Replaced by NormalLevelEnterNew; kept for servers that do not know it.
    static void NormalLevelEnter(int stageIndex, bool firstEnter, std::function<void(bool, DropList)> callback);
    /// The stamina of the entry is the caller's to take.
    static void NormalLevelEnterNew(int stageIndex, bool firstEnter, EnterDone callback);
    /// From the middle of the chapter.
    static void StageHalfLevelEnter(int stageIndex, bool firstEnter, EnterDone callback);
    static void GetChapterHalfProgress(Done callback);
    /// 0 a revive item, 1 a video ticket, 2 gems, 3 a watched advertisement.
    static void BattleRevive(int reviveType, Done callback);
    static void GameOverDoubleCoin(bool isUseVideoTicket, uint32_t coinCount, Done callback);
    /// Sent again by the settlement window after a time-out: the server answers a repeat as it did the first.
    static void NormalLevelOverAboutData(int levelIndex, int coinCount, const Waves& waves,
                                         const SharedList<BaseItemData>& drops,
                                         const SharedList<BaseItemData>& shopGoods, int evilDealCount, int coinRate,
                                         int passWaveCount, int expCount, int expGemCount, OverDone callback);
};
