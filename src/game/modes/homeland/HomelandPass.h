#pragma once

#include <set>

#include "framework/collections/Shared.h"
#include "game/Facets.h"

class HLBattlePassConfig;
class HLBattlePassData;
class RewardItems;

/// A facet of GameManager: the homeland's season pass, which is climbed by raids. Its steps count from 0.
class HomelandPass {
public:
    struct Step {
        int score;
        std::shared_ptr<RewardItems> normal, special;
    };
    /// The steps whose rewards can be claimed, on the free and on the paid track.
    struct Claim {
        std::vector<int> normal, special;

        bool IsEmpty() const { return normal.empty() && special.empty(); }
    };

    void ResetHomeLandBPByVersionChanged();
    void SyncHomeLandBpConfig(const HLBattlePassConfig& config);
    /// Null changes nothing.
    void CheckHomeLandBattlePassData(const HLBattlePassData* record);

    /// The score to reach next, or the last one. `level` becomes 1 more than the number of steps reached.
    int GetHLCurrentMaxScore(int& level) const;
    int GetHomeLandCurrentMaxScore(int& level) const { return GetHLCurrentMaxScore(level); }
    int GetHomeLandTopMaxScore() const { return GetHomeLandCehckScore(std::ssize(mHL_Rewards_) - 1); }
    /// 0 for a step that does not exist.
    int GetHomeLandCehckScore(int step) const;

    Claim ClaimableHomeLandRewards() const;
    bool IsHomeLandRewardCanClaim() const { return !ClaimableHomeLandRewards().IsEmpty(); }
    void HomeLandGetAllBattlePassReward();
    /// The server's answer to that claim: what it grants, which is null for a refusal, and the pass as it now stands.
    void OnHomeLandPassClaimed(const Claim& claim, const RewardItems* granted, const HLBattlePassData* pass);
    /// Asks the server how the pass stands once its paid track is bought, and shows it; the callback hears whether
    /// the answer came. The server booked the track with the store's order, so this may be asked as often as need be.
    static void ActivatePaidTrack(std::function<void(bool success)> callback = {});

    int mHL_BattleScore_ = 0;
    std::set<int> mHL_BP_NormalGettedRewards_, mHL_BP_SpecialGettedRewards_;
    bool mHL_IsPaySpecial_ = false;

    /// The season, and what is bought for its paid track.
    int mHL_BP_Version_ = -1;
    int mHL_PaySerial_ = -1;
    bool mHL_IsValid_ = false;
    std::vector<Step> mHL_Rewards_;
    /// The free and the paid reward of each step in turn.
    SharedList<RewardItems> mHL_RewardList_;
    /// The steps that the window highlights.
    std::vector<int> mHL_BP_ShowTips;

private:
    void ReportClaim(const Claim& claim, const RewardItems& granted) const;
};
