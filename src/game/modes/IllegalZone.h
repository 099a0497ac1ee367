#pragma once

#include <numeric>
#include <vector>

/// A facet of GameManager: the chosen level of the forbidden zone, and the player's best points in each.
class IllegalZone {
public:
    void SetIllegalLevelIndex(int index) { mIllegalLevelIndex_ = index; }
    int GetIllegalLevelIndex() const { return mIllegalLevelIndex_; }
    int GetIllegalTotalPoint() const {
        return std::accumulate(mIllegalZoneMaxStagePointList_.begin(), mIllegalZoneMaxStagePointList_.end(), 0);
    }

    int mIllegalLevelIndex_ = 0;
    int mIllegalZoneArchivedCount_ = 0;
    std::vector<int> mIllegalZoneMaxStagePointList_;
};
