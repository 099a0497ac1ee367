#pragma once

#include "game/Facets.h"

class SweepData;

/// A facet of GameRunningData: the planes that were sent off to clear a stage by themselves.
class Sweeps {
public:
    auto& GetAllSweepData() { return mSweepDataDic_; }
    int GetSweepDataCount() const { return static_cast<int>(mSweepDataDic_.size()); }
    // Null when there is none.
    std::shared_ptr<SweepData> GetSweepDataByKey(int key) const;
    std::shared_ptr<SweepData> GetAllSweepIsHavePlaneByIndex(int planeIndex) const;

    // Both save at once. A key that is taken keeps its sweep.
    void AddSweepData(int key, std::shared_ptr<SweepData> sweep);
    void RemoveSweepData(int key);

    bool IsSweeping(int key) const;
    bool GetSweepIsHaveAndIsComplete(int key) const;
    /// Endless mode does not count.
    bool GetActivitySweepIsHaveOneComplete() const;

    /// Running and finished, by the sweep's key.
    OrderedMap<int, std::shared_ptr<SweepData>> mSweepDataDic_;
};
