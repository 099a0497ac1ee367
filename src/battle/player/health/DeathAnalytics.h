#pragma once

#include "game/Facets.h"

/// A facet of GameManager: tells the analytics where new players die and revive. The marks are saved.
class DeathAnalytics {
public:
    void TrackDeath();
    void TrackRevival();

    /// For the stages from 1: the first death there has been reported.
    std::vector<bool> mFirstDeadInSevenStage_ = std::vector<bool>(43);
    bool mFirstReviveInFirstStage_ = false;
    /// The death after that revival has been reported.
    bool mFirstReviveDeadWave_ = false;
};
