#pragma once

#include "framework/collections/Shared.h"
#include "game/Facets.h"

class BaseItemData;
class HomelandPlayer;
class HomelandRankData;
struct HL_BoosterData;

/// A facet of GameManager: the player's place on the homeland's ladder, and how the last raids went.
class HomelandStanding {
public:
    /// The result of a raid on one player.
    struct HLAttackInfo {
        std::string mUUID_;
        int mScore_ = 0;
        SharedList<BaseItemData> mRewards_;
        std::shared_ptr<HomelandPlayer> mHomelandPlayer_;
    };

    /// Brings mHL_RankRewards up to the highest score.
    void CheckHLRankRewards();
    bool isHaveHLRankRewards();
    // Null without ranks.
    /// The rank to reach next, or the highest.
    std::shared_ptr<HomelandRankData> GetHLRankNextScore() const;
    /// The highest rank whose points the score exceeds, or the lowest.
    std::shared_ptr<HomelandRankData> GetHLRankCurrentScore() const;

    void AddHLAttackInfo(const HLAttackInfo& info) { mHLAttackInfoDic_[info.mUUID_] = info; }
    void ClearHLAttackInfo();

    int mHLRankScore_ = 0;
    int mHL_HightRankScore_ = 0;
    /// The reward indexes of the ranks that were reached, and of those that were claimed.
    std::vector<uint32_t> mHL_RankRewards;
    std::vector<uint32_t> mGotRankArray_;

    OrderedMap<std::string, HLAttackInfo> mHLAttackInfoDic_;
    /// The player who is chosen for a raid.
    std::string mCurSelectAtkPlayerUUID_;
    /// The next showing of the cached targets shuffles them first.
    bool mHLAtkListNeedRandom_ = false;
    /// Seconds before the raid list may be searched again, lowered while it is shown.
    float mHLAtkRefreshTime = 0.f;
    /// The four boosters of each computer's opponent of the list, by uuid, made with its base.
    OrderedMap<std::string, SharedList<HL_BoosterData>> AllAIBoosters;
};
