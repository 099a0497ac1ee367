#pragma once

#include <set>
#include <vector>

#include "framework/collections/Shared.h"
#include "game/Facets.h"

class ArchiveData;
class BaseItemData;
class HitBallBattlePassConfig;
class HitBallBattlePassData;

/// A facet of GameManager: the season pass of the hit-ball activity, and the day's entries and planes.
class HitBallPass {
public:
    struct Level {
        int score = 0;
        /// Either may be null.
        std::shared_ptr<BaseItemData> freeReward, paidReward;
    };

    // From the server.

    /// One whose three lists differ in length is invalid, and has no levels.
    void SyncHitBallActivityConfig(const HitBallBattlePassConfig& config);
    /// Null changes nothing.
    void CheckHitBallData(const HitBallBattlePassData* data);
    bool IsBallActivityDataVaild() const { return mHB_DataVaild_; }

    // The levels. Without any, each score is 0.

    /// The score to reach next, or the top one. `level` becomes one more than the number of levels reached.
    int GetHBCurrentMaxScore(int& level) const;
    int GetHBTopMaxScore() const { return GetHBCehckScore(std::ssize(mHB_RewardDatas_) - 1); }
    /// The score of a level, counted from 0.
    int GetHBCehckScore(int level) const;

    bool IsHBHadRewardCanClaim() const;
    void HBClaimAllBattlePassReward();
    /// Asks the server how the pass stands once its paid track is bought, and shows it; without the server the track
    /// is opened here. The callback hears whether it is open now.
    static void ActivatePaidTrack(std::function<void(bool success)> callback = {});
    /// The server's answer to that claim.
    void OnHBClaimAnswered(bool success, const SharedList<BaseItemData>& items, const HitBallBattlePassData* data);
    /// Whether the activity's entry shows its red dot.
    bool IsShowHitBallActivityMark() const;

    void ResetHitBallActivityByNewDay();
    void ResetHitBallActivityByVersionChanged();
    void GenerateBallActivityNewBonusPlanes();

    // The load of the archive leaves this section alone: the server has the last word.
    void SaveHitBallActivityData(ArchiveData* data, bool isDirectSave) const;
    void LoadHitBallActivityData(const ArchiveData* data);

    /// The season.
    int mHB_ActivityVersionID_ = 0;
    /// The purchase that opens the paid track.
    int mHB_PayIndex_ = 0;
    int mHB_AllPlayTime_ = 0;
    bool mHB_DataVaild_ = false;
    std::vector<Level> mHB_RewardDatas_;
    /// Both rewards of each level, for display.
    SharedList<BaseItemData> mHB_RewaedDataList_;

    int mHB_MainScore_ = 0;
    bool mHB_HadPaySpecialReward_ = false;
    /// The levels that were claimed on the free track, and on the paid one.
    std::set<int> mHB_BP_NormalGettedRewardIndexex_;
    std::set<int> mHB_BP_SpecialGettedRewardIndexex_;

    /// Today's entries that are left, the planes that were flown, and those that earn a bonus.
    int mHB_EnterBallActivityVaildTimes_ = 0;
    std::vector<int> mHB_HadUsedPlaneID_;
    std::vector<int> mHB_BonusPlaneIDs_;

private:
    /// The levels whose reward is waiting on each track, and those rewards.
    struct Claim {
        std::vector<int> freeLevels, paidLevels;
        SharedList<BaseItemData> rewards;

        bool IsEmpty() const { return freeLevels.empty() && paidLevels.empty(); }
    };

    Claim WaitingRewards() const;
};
