#pragma once

#include <vector>

#include "engine/assets/Asset.h"
#include "framework/Prelude.h"

class LoopMapClip;

/// The axis on which clips are recycled. Only Y does.
enum class LoopMapAxis { X, Y, Z };

/// One layer of a backdrop. It is laid out from the map's start, and recycled on the map's axis, whatever its own say.
struct MulitLayerMapData {
    Vec3 mDefaultStartPosition_{0.f};
    Vec3 mDefaultSpeed_{0.f};
    LoopMapAxis mDefaultCheckAxis_ = LoopMapAxis::Y;
    float mDefaultCheckWorldPosition_ = 0.f;
    std::vector<Handle<LoopMapClip>> mLoopMapClipData_;
};

/// A backdrop: clips that scroll for ever, in one layer or in several.
class LoopMapDataAsset final : public Asset {
public:
    using CheckAxis = LoopMapAxis;

    bool mUseMulitLayer_ = false;
    /// Where the first clip's entry goes.
    Vec3 mDefaultStartPosition_{0.f};
    /// In units for each 1/60 s.
    Vec3 mDefaultSpeed_{0.f};
    CheckAxis mDefaultCheckAxis_ = CheckAxis::Y;
    /// A clip that has sunk to here goes back to the top.
    float mDefaultCheckWorldPosition_ = 0.f;
    std::vector<Handle<LoopMapClip>> mLoopMapClipData_;
    std::vector<MulitLayerMapData> mMulitLayerMapDatasSet_;
};
