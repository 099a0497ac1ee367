#pragma once

#include <vector>

#include "framework/collections/Shared.h"
#include "game/Facets.h"

class PlayerPlaneData;

/// A facet of GameManager: the run of an endless or honour-road battle.
class EndlessRun {
public:
    /// The player's planes that are down, and those that could still take over.
    SharedList<PlayerPlaneData> GetEndlessRebirthedPlaneDataList() const { return OwnedPlanes(true); }
    SharedList<PlayerPlaneData> GetEndlessRebirthablePlaneDataList() const { return OwnedPlanes(false); }
    std::vector<int>& EndlessSelectedPlaneIndexes() { return mEndlessRebirthedPlaneIndexes_; }

    /// The planes that were shot down, and how many more may follow them.
    std::vector<int> mEndlessRebirthedPlaneIndexes_;
    int EndlessChangePlaneRemainingTime = 0;

    /// Places in the wave list, or -1: the wave that a resumed battle is to play first, and the running one.
    int mResumeEndlessWaveIndex = -1;
    int mEndlessRunnningWaveIndex = -1;

private:
    SharedList<PlayerPlaneData> OwnedPlanes(bool shotDown) const;
};
