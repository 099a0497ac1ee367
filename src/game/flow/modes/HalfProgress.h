#pragma once

#include <vector>

#include "game/Facets.h"

/// A facet of GameManager: what the player held at the middle of the furthest stage, for a battle that starts there.
class HalfProgress {
public:
    std::vector<int> mCahpterHalfGettedStageSkillIndexList_;
    int mChapterHalfMasterOption = 0;
    int mChapterHalfPlayerLevel = 0;
    int mChapterHalfPlayerExp = 0;
};
