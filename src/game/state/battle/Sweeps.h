#pragma once

#include "game/Facets.h"

class SweepData;

/// A facet of GameRunningData: the planes that were sent off to clear a stage by themselves.
class Sweeps {
public:
    /// Running and finished, by the sweep's key.
    OrderedMap<int, std::shared_ptr<SweepData>> mSweepDataDic_;
};
