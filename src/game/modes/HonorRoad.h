#pragma once

#include "game/Facets.h"

class ArchiveData;

/// A facet of GameManager: how far the player has come on the honour road, a ladder of single waves.
class HonorRoad {
public:
    static constexpr int mHonorRoadAllLevelCount_ = 200;

    /// Chooses that level for the next battle.
    void SetCurrentHonorRoadModeIndex(int index);
    /// The number of the level to fight next, from 1.
    int GetHonorRoadCompleteLevelNum() const { return mHonorRoadCompleteLevelNum_ + 1; }
    /// For a level that was won.
    void UpdateHonorRoadCompleteLevelNum();

    // The load of the archive leaves this section alone: the server has the last word.
    void SaveHonorRoadData(ArchiveData* data, bool isDirectSave) const;
    void LoadHonorRoadData(const ArchiveData* data);

    int mCurrentHonorRoadStageIndex_ = 0;
    int mHonorRoadCompleteLevelNum_ = 0;
    /// The main menu opens the road's page again.
    bool IsNeedShowMainHonorRoadUI = false;
};
