#pragma once

/// One of the rewards that a monthly or custom pack lets the player choose from.
struct NewComerSign {
    int mRewardTypeIndex_ = 0;
    int mRewardDataIndex_ = 0;
    int mRewardCount_ = 0;
};
