#pragma once

#include <vector>

#include "game/Facets.h"

/// A facet of GameManager: the run of an endless or honour-road battle.
class EndlessRun {
public:
    /// The planes that were shot down, and how many more may follow them.
    std::vector<int> mEndlessRebirthedPlaneIndexes_;
    int EndlessChangePlaneRemainingTime = 0;

    /// The levels of the honour road that the player has passed.
    int mHonorRoadCompleteLevelNum_ = 0;

    int mResumeEndlessWaveIndex = -1;
    int mEndlessRunnningWaveIndex = -1;
};
