#pragma once

#include <string>

#include "data/rewards/Reward.h"
#include "data/stages/StageTypes.h"

/// A reward for reaching a wave of a campaign stage.
class StageAward {
public:
    void Init(int index);
    std::string mName_() const;

    std::string mNameKey_;
    /// The stage's sort id.
    int mStage_ = 0;
    int mWave_ = 0;
    std::vector<Reward> mAwardList_;
    bool mGotTag_ = false;
    int mIndex_ = 0;
    bool mMainTag_ = false;
    StageDifficulty mDifficulty_{};
    /// Set by the windows on the entries that announce a feature.
    int mLockIndex_ = -1;
    bool mIsValid_ = false;
    /// Its bit among the claims that the server keeps.
    int mRewardIndex_ = 0;
};
