#pragma once

#include "engine/assets/Asset.h"
#include "framework/Prelude.h"

/// How many of a clip's placeholders get an enemy on each pass.
class LoopMapEnemyGenerateAsset final : public Asset {
public:
    /// `progress` is how far the stage has come, from 0 to 1.
    int RandomCount(float progress) const;

    int mGenerateCount = 1;
    /// By how much the count may stray.
    int mGenerateRange = 0;
    /// Multiplies the count by the stage's progress in percent, kept between the two limits.
    bool mIsFollowLevelProgress = false;
    int mMin = 20;
    int mMax = 100;
};
