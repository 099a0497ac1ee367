#pragma once

#include "data/hangar/HangarTypes.h"
#include "game/Facets.h"

enum class SweepType;

/// A facet of GameManager: pays out a sweep that is over.
class SweepRewards {
public:
    /// The percentage that the gold plane and the sage add to its gold.
    static int GetSweepGoldAdditionVal(PlaneType used);
    /// Rolls the reward, and opens the window that grants it.
    static void GetSweepRewardsByType(SweepType type, PlaneType used, int level);
};
