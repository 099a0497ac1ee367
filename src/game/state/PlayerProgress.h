#pragma once

#include "game/Facets.h"

/// A facet of GameRunningData: how far the player has come.
class PlayerProgress {
public:
    /// The highest stage reached.
    int mAchieveStage_ = 0;
    /// The account's level.
    int mRankLevel_ = 0;
};
