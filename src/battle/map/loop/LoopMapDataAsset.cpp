/*
 * Registers the backdrop's axis names, layer record and asset fields as data. The asset holds both
 * a single clip list and a set of layers, and mUseMulitLayer_ decides which LoopMapSystem::Refresh
 * builds.
 */
#include "battle/map/loop/LoopMapDataAsset.h"

#include "battle/map/loop/LoopMapClip.h"
#include "engine/core/data/Register.h"

REGISTER_ENUM(LoopMapDataAsset::CheckAxis, X, Y, Z);
REGISTER_RECORD(MulitLayerMapData, mDefaultStartPosition_, mDefaultSpeed_, mDefaultCheckAxis_,
                mDefaultCheckWorldPosition_, mLoopMapClipData_);
REGISTER_CLASS(LoopMapDataAsset, Asset, mUseMulitLayer_, mDefaultStartPosition_, mDefaultSpeed_, mDefaultCheckAxis_,
               mDefaultCheckWorldPosition_, mLoopMapClipData_, mMulitLayerMapDatasSet_);
