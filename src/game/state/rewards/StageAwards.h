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

    /// Only those that are in use.
    std::vector<std::shared_ptr<StageAward>> mStageAwardList_;
};
