#pragma once

#include "framework/collections/Shared.h"
#include "game/Facets.h"

class BattleWaveData;
class PvpBattlePass;
class PvpRankScoreData;
enum class PvpRankPhasesType;
struct PvpChatMessage;

/// A facet of GameRunningData: the waves, ranks and phrases of duels, and their pass.
class PvpCatalogue {
public:
    /// The activity page shows its mark for duels until a window clears it.
    static inline PerRun<bool> IsShowActivityPvpMark{true};

    // Each fills its records from their table, in place of those that it had.
    void InitPvpLevelData();
    void InitPvpRankScoreData();

    /// The lowest score of the league that holds this one.
    int GetPvpRankPhasesMinValue(int curScore) const;

    /// All waves, and the same by the kind of level.
    SharedList<BattleWaveData> mPvpBattleWaveDataList_;
    SharedList<BattleWaveData> mPvpCoinLevelWaveDataList_;
    SharedList<BattleWaveData> mPvpDiamondLevelWaveDataList_;
    SharedList<BattleWaveData> mPvpCoinBossLevelWaveDataList_;
    SharedList<BattleWaveData> mPvpDiamondBossLevelWaveDataList_;
    SharedList<BattleWaveData> mPvpEnemyLevelWaveDataList_;

    SharedMap<int, PvpRankScoreData> mPvpRankScoreDataList_;
    OrderedMap<PvpRankPhasesType, SharedList<PvpRankScoreData>> mPvpRankScorePhases_;
    SharedMap<int, PvpChatMessage> mPvpChatMessageDic_;

    SharedMap<int, PvpBattlePass> mPvpBattlePassDic_;
    int mPvpPassSeasonInt_ = -1;
    int mPvpTokenSeasonInt_ = -1;
    bool mHasPvpPassToken_ = false;
    /// One bit for each step that was claimed, on the free and on the paid track.
    int mNormalPvpPassBit_ = 0;
    int mTokenPvpPassBit_ = 0;
};
