#pragma once

#include "framework/collections/Shared.h"
#include "game/Facets.h"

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

    /// Forgets the best that this device has seen.
    void RemoveRankScoreDicByIndex(int index) { mExRankDataDic_.erase(index); }

    OrderedMap<int, SharedList<RankingShowData>> mAllRankByIndex;
    /// As the ranking service has it, and the best that this device has seen.
    OrderedMap<int, ExRankData> mAllSelfRankInfo;
    OrderedMap<int, ExRankData> mExRankDataDic_;
    bool isHaveSelfRank = false;
};
