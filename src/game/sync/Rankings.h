#pragma once

#include "framework/collections/Shared.h"
#include "game/Facets.h"

class PlayerInfo;
struct RankingShowData;

/// A facet of GameRunningData: the leader boards, and the player's place in them. All go by the ranking's index.
class Rankings {
public:
    struct ExRankData {
        int mHighestScore_ = 0;
        uint64_t mTime_ = 0;
        int mRank_ = 0;
    };

    static constexpr int kWorldBossRanking = 5;
    static constexpr int kTrialFieldRanking = 19;
    /// A board that holds this many takes the player only above someone who scores less.
    static constexpr size_t kFullBoard = 20;

    /// Forgets the best that this device has seen.
    void RemoveRankScoreDicByIndex(int index) { mExRankDataDic_.erase(index); }

    /// The board as last fetched; null when none is stored.
    const SharedList<RankingShowData>* GetAllRankData(int index) const { return mAllRankByIndex.TryGet(index); }
    bool AllRankDataIsNull() const { return mAllRankByIndex.empty(); }
    bool GetIsHaveSelfRank() const { return isHaveSelfRank; }
    /// The player's score on the stored board, and their place there from 1.
    std::optional<std::pair<int, int>> GetSelfRankData(int index) const;
    /// Stores a copy of the board with the player in it: with the best score known, where that score belongs, unless
    /// a full board has no room for it. A missing board changes nothing.
    void CheckRankData(const SharedList<RankingShowData>* board, int index);
    /// The player's card as the boards and the profile windows show it.
    static std::shared_ptr<PlayerInfo> GetPlayerSelfInfo();

    /// Takes the ranking service's entry for the player, if it is better, or at least its place.
    void AddSelfRankInfo(const ExRankData& entry, int index);
    void RemoveSelfRankInfoByIndex(int index) { mAllSelfRankInfo.erase(index); }
    const ExRankData* GetSelfRankInfo(int index) const { return mAllSelfRankInfo.TryGet(index); }

    /// The best that this device has seen; a zero record, not stored, for a ranking never scored.
    ExRankData GetExRankData(int index) const;
    /// Takes a new best, with the time at which it was reached, and saves.
    void SetRankHighestScore(int index, const ExRankData& entry);
    const OrderedMap<int, ExRankData>& GetRankScoreDic() const { return mExRankDataDic_; }

    OrderedMap<int, SharedList<RankingShowData>> mAllRankByIndex;
    /// As the ranking service has it, and the best that this device has seen.
    OrderedMap<int, ExRankData> mAllSelfRankInfo;
    OrderedMap<int, ExRankData> mExRankDataDic_;
    bool isHaveSelfRank = false;
};
