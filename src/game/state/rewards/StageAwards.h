#pragma once

#include <vector>

#include "game/Facets.h"

class StageAward;

/// A facet of GameRunningData: the rewards for reaching a stage and wave.
class StageAwards {
public:
    void InitStageAwardData();
    /// Counts the retired ones too.
    static int StageAwardDataCount();
    auto& GetStageAwardList() { return mStageAwardList_; }

    /// Which are claimed. They are read by their place in the list, but set by their `mRewardIndex_`.
    std::vector<bool> mStageAwardGetBits() const;
    void SetStageAwardGetBits(const std::vector<bool>& bits);

    /// Only those that are in use.
    std::vector<std::shared_ptr<StageAward>> mStageAwardList_;
};
