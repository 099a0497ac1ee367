#pragma once

#include <vector>

#include "game/Facets.h"

/// A facet of GameManager: the running expedition.
class ExpeditionRun {
public:
    /// Rows of the stage skills that it has gathered, which each of its battles starts with.
    std::vector<int> mExpeditionGettedSkillIndexList_;
    /// The player's highest attack in it.
    int mCurrentMaxAtkByTimes_ = 0;
};
