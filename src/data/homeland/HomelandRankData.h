#pragma once

#include "data/loading/IconRecord.h"
#include "data/rewards/Reward.h"

/// One rung of the homeland's ladder.
class HomelandRankData : public IconRecord {
public:
    enum UIType { eRank, ePartingLine, eTopRank };

    void Init(int row);

    /// A text key.
    std::string mName_;
    int mPoint_ = 0;
    std::vector<Reward> mRewardList_;
    /// The ladder draws a line under it.
    bool mPartingLine_ = false;
    UIType mUIType = eRank;
    /// The row.
    int mRewardIndex_ = 0;
};
