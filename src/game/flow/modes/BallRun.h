#pragma once

#include <vector>

#include "game/Facets.h"

/// A facet of GameManager: the hit-ball activity.
class BallRun {
public:
    int mHB_CurSelectedPlaneIndex_ = -1;
    /// The planes that were flown today, and those that earn a bonus today.
    std::vector<int> mHB_HadUsedPlaneID_;
    std::vector<int> mHB_BonusPlaneIDs_;
    /// The score that the bonus planes have earned.
    int mHB_ScorePlane_ = 0;
};
