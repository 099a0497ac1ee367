#pragma once

#include <set>
#include <string>
#include <vector>

#include "game/Facets.h"

/// A facet of GameManager: the run of an endless or honour-road battle.
class EndlessRun {
public:
    /// The maps of this cycle, and the place of the present one in the list of all.
    std::set<std::string> mEndlessMapRandSet_;
    int mEndlessMapIndex_ = -1;

    /// The planes that were shot down, and how many more may follow them.
    std::vector<int> mEndlessRebirthedPlaneIndexes_;
    int EndlessChangePlaneRemainingTime = 0;

    int mResumeEndlessWaveIndex = -1;
    int mEndlessRunnningWaveIndex = -1;
};
