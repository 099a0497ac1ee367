#pragma once

#include "game/Facets.h"

/// A facet of GameManager: how long the player took over each stage, by the stage's sort id.
class StageRecords {
public:
    /// The run that first cleared it, and the best one.
    OrderedMap<int, int> mFirstPassStageRankDic;
    OrderedMap<int, int> mFastestPassStageRankDic;
    /// The first stage has been cleared.
    bool mFirstPassFirstStage_ = false;
};
