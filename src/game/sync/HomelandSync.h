#pragma once

#include "framework/collections/Shared.h"
#include "game/Facets.h"

class BaseItemData;
class HLBattlePassConfig;
class HomelandAttackInformation;
class HomelandOfflineReward;
class HomelandPlayer;

/// A facet of GameManager: what the server last said of the player's homeland, beside its ladder and its pass.
/// Times are in seconds.
class HomelandRecord {
public:
    int mHLVersionId_ = 0;
    /// The raids on this base that can be avenged, the player's own raids, and the defence log.
    SharedList<HomelandAttackInformation> mHLAttackInfoRF_;
    SharedList<HomelandAttackInformation> mHLAttackOtherInfoRF_;
    SharedList<HomelandAttackInformation> mHLDefenceInfoRF_;
    /// The production run: its start, its end, what it will yield, and what a finished one yielded and lost.
    int64_t mHLLastOfflineRewardTime_ = 0;
    int64_t mHomelandMakeMTEndTime = 0;
    SharedList<BaseItemData> mHomelandTotalOfflineRewards;
    SharedList<HomelandOfflineReward> mHomelandRealRewardsInfo;
    bool mHLIsPopReward_ = false;
    int mHLLastRankScore_ = 0;
    /// 0 while the pass is not bought.
    int64_t mHomeLandBattlePassEndTime = 0;
    /// Raids made today.
    int mHLFreeEnterGameTimes_ = 0;
};

/// A facet of GameRunningData: takes the server's homeland record and the homeland pass that counts now.
class HomelandSync {
public:
    /// Null changes nothing. Asks for the record again when the bought pass ends.
    void CheckHomelandPlayer(const std::shared_ptr<HomelandPlayer>& player);
    /// Keeps the list, takes the window that counts now, and asks again when that changes.
    void CheckHomeLandBattlePassConfigs(const SharedList<HLBattlePassConfig>& configs);
    /// One config at face value; one without both times is no pass.
    void CheckHomeLandBattlePassConfig(const std::shared_ptr<HLBattlePassConfig>& config);

    /// The refresh event that a raid on the base, heard as it happens, raises once its logs and production are in.
    static constexpr std::string_view kBaseRaided = "HomeBase_Raided";
    /// Another player has just raided the base: the notice, and the base's record asked for at once, whose raids,
    /// score and production are taken even while the hub's windows are open, since they are the server's alone.
    void HearRaidOnBase(const std::string& notice);
    void TakeRaidsOf(const HomelandPlayer& player);
};
