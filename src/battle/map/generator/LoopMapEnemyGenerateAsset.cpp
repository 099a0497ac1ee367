#include "battle/map/generator/LoopMapEnemyGenerateAsset.h"

#include "engine/core/data/Register.h"

int LoopMapEnemyGenerateAsset::RandomCount(float progress) const {
    const int count = mGenerateCount + (mGenerateRange < 1 ? 0 : Random::Range(-mGenerateRange, mGenerateRange));
    if (!mIsFollowLevelProgress) return count;
    return ToInt(std::max(1.f, Clamp<float>(progress * 100.f, mMin, mMax) * count));
}

REGISTER_CLASS(LoopMapEnemyGenerateAsset, Asset, mGenerateCount, mGenerateRange, mIsFollowLevelProgress, mMin, mMax);
