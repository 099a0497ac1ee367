#pragma once

#include <memory>
#include <vector>

class BaseItemData;

/// A prize for a number of draws in the epic lottery. Two of the prizes are equipment that the server names for each
/// run of the lottery, and are empty while none runs.
class GrandTotalAward {
public:
    void Init(int row);

    int mIndex_ = 0;
    int mNeedTimes_ = 0;
    std::vector<std::shared_ptr<BaseItemData>> mAwardList_;
};
