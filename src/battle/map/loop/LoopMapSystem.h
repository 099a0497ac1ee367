#pragma once

#include <memory>
#include <vector>

#include "battle/map/loop/LoopMapDataAsset.h"
#include "engine/animation/Ease.h"

/// Scrolls a backdrop for ever: each clip that has left the screen goes back above the others. The scene registers it
/// as "LoopMapSystem".
class LoopMapSystem final : public Component {
public:
    /// A ring: each clip follows the one before it, and the first the last.
    using Clips = std::vector<Handle<LoopMapClip>>;

    /// Builds the asset's map in place of the present one, from the node's position if one is given.
    void Refresh(Handle<Node> start = {});
    void OnLoopMapDataAssetChanged() { Refresh(); }
    void AllClear();
    /// Lays the clips out from the start again; by default those of a map with a single layer.
    void ResetAllClipPos(const Clips* clips = nullptr);
    /// Ends a single-layer map with that clip, and brings it to rest at the target.
    void InsertMapClip(Handle<Node> prefab, Vec3 target, float seconds, Ease ease);
    /// Lays the map out flat below a node, for a view of a base.
    void RefreshInHomeland(Handle<Node> node);

    std::shared_ptr<LoopMapDataAsset> mLoopMapDataAsset_;
    /// Moves with the ground, for what is to lie on it.
    Handle<Node> mLoopMapSlot_;
    /// In units for each 1/60 s.
    Vec3 mSpeed_{0.f};
    /// A factor on the speed of every layer.
    float mSpeedChangeRate_ = 1.f;

private:
    struct MulitLayer {
        Vec3 mSpeed_;
        float mCheckWorldPosition_;
        Clips mMapClipObjects_;
    };

    void OnCreate() override;
    void Update() override;

    void TakeSettings();
    void DestroyMap();
    Clips Build(const Clips& prefabs);
    Vec3 StepAt(Vec3 speed) const;
    void Scroll(const Clips& clips, Vec3 step, float threshold);

    Vec3 mStartWorldPosition_{0.f};
    float mCheckWorldPosition_ = 0.f;
    LoopMapDataAsset::CheckAxis mCheckAxis_ = LoopMapDataAsset::CheckAxis::Y;
    Clips mMapClipObjects_;
    std::vector<MulitLayer> mMulitLayerSet_;
};
