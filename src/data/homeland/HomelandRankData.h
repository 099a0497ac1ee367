#pragma once

#include <vector>

#include "data/loading/RecordAssets.h"

/// One rung of the homeland's ladder.
class HomelandRankData : public RecordAssets {
public:
    struct Reward {
        int table, row, count;
    };
    enum UIType { eRank, ePartingLine, eTopRank };

    void Init(int row);
    void GetIcon(SpriteCallback callback) const { LoadSprite(mIconPath_, std::move(callback)); }

    /// A text key.
    std::string mName_;
    int mPoint_ = 0;
    std::vector<Reward> mRewardList_;
    /// The ladder draws a line under it.
    bool mPartingLine_ = false;
    UIType mUIType = eRank;
    std::string mIconPath_;
    /// The row.
    int mRewardIndex_ = 0;
};
