#pragma once

#include "framework/collections/Shared.h"
#include "game/Facets.h"

class BattleWaveData;
class InteractionSkill;
class PvpBattlePass;
class PvpRankScoreData;
enum class PvpLevelDataType;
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
    /// Each step also learns the wins of all steps up to it.
    void InitPvpBattlePassData();
    void InitPvpChatMessageData();

    /// The waves of a kind of level; null for `eNormal`, which has none of its own.
    const SharedList<BattleWaveData>* GetPvpBattleWaveByType(PvpLevelDataType type) const;
    // A wave that the rival's trick sends in: a boss for the stakes of the running duel, or an ambush. -1 for none.
    int GetPvpRandomBossWaveIndex() const;
    int GetPvpRandomEnemyWaveIndex() const;
    /// Every wave that those two may give in the running duel.
    std::vector<int> RivalWaveNumbers() const;

    // Null for a row that the table lacks.
    std::shared_ptr<PvpRankScoreData> GetPvpRankScoreData(int index) const;
    std::shared_ptr<InteractionSkill> GetInteractionSkillData(int index) const;
    std::shared_ptr<PvpBattlePass> GetPvpBattlePassDataByIndex(int index) const;
    /// The step that the score has reached: the last one that it is not below. Null without steps.
    std::shared_ptr<PvpRankScoreData> GetPvpRankScoreDataByScore(int curScore) const;
    /// One of the phrases of that kind, or null.
    std::shared_ptr<PvpChatMessage> GetPvpChatMessageDataByType(int type) const;

    /// The claimed rank rewards, one bit for each step in row order. A shorter array clears the steps beyond it.
    std::vector<bool> mPvpRankRewardGetBits() const;
    void mPvpRankRewardGetBits(const std::vector<bool>& bits);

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

private:
    /// The bosses that the trick may send for the stakes of the running duel; null for stakes that send none.
    const SharedList<BattleWaveData>* RivalBossWaves() const;
};
