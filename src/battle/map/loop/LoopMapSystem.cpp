/*
 * Builds a backdrop from an asset's clip prefabs, laying each clip's entry on the exit of the one
 * before, and moves them all every frame. A clip that sinks to the threshold is put back behind
 * its predecessor in the ring, so the order of each clip list must match the order on screen. A
 * map fills either mMapClipObjects_ or mMulitLayerSet_, and the same scrolling code serves both.
 * Inserting a final clip stops the scroll and hands the movement to a tween.
 */
#include "battle/map/loop/LoopMapSystem.h"

#include "battle/map/loop/LoopMapClip.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/data/Register.h"

namespace {

// Speeds are per 1/60 s: at -0.05 a frame of 1/30 s moves a clip by -0.1, the same as two frames
// of 1/60 s.
constexpr float kStepsPerSecond = 60.f;
constexpr Vec3 kLyingFlat{90.f, 180.f, 0.f};

Vec3 SwapYZ(Vec3 v) {
    return {v.x, v.z, v.y};
}

// Takes the list over before destroying, so the caller's list is already empty meanwhile; clips
// that are gone are skipped.
void DestroyClips(LoopMapSystem::Clips& clips) {
    for (const auto& clip : std::exchange(clips, {})) {
        if (clip) clip->GetNode().Destroy();
    }
}

}  // namespace

void LoopMapSystem::OnCreate() {
    // Whatever the scene had placed below this node is removed, before any map is built here.
    for (const Handle<Node>& child : GetNode().Children()) child->Destroy();
}

void LoopMapSystem::Refresh(Handle<Node> start) {
    // The old map goes even when there is no new asset, which is how AllClear empties the scene.
    DestroyMap();
    if (!mLoopMapDataAsset_) return;
    const LoopMapDataAsset& map = *mLoopMapDataAsset_;
    TakeSettings();
    // Must be set before Build, which lays the clips out from here.
    mStartWorldPosition_ = start ? start->Position() : map.mDefaultStartPosition_;

    if (map.mUseMulitLayer_) {
        for (const MulitLayerMapData& layer : map.mMulitLayerMapDatasSet_) {
            mMulitLayerSet_.push_back(
                {layer.mDefaultSpeed_, layer.mDefaultCheckWorldPosition_, Build(layer.mLoopMapClipData_)});
        }
    } else {
        mMapClipObjects_ = Build(map.mLoopMapClipData_);
    }
    mLoopMapSlot_ = Node::Create("LoopMapSlot", GetNode());
}

void LoopMapSystem::AllClear() {
    mLoopMapDataAsset_ = nullptr;
    Refresh();
}

void LoopMapSystem::TakeSettings() {
    mCheckAxis_ = mLoopMapDataAsset_->mDefaultCheckAxis_;
    mSpeed_ = mLoopMapDataAsset_->mDefaultSpeed_;
    mCheckWorldPosition_ = mLoopMapDataAsset_->mDefaultCheckWorldPosition_;
}

void LoopMapSystem::DestroyMap() {
    for (MulitLayer& layer : mMulitLayerSet_) DestroyClips(layer.mMapClipObjects_);
    mMulitLayerSet_.clear();
    DestroyClips(mMapClipObjects_);
    if (const Handle<Node> slot = std::exchange(mLoopMapSlot_, nullptr)) slot->Destroy();
}

LoopMapSystem::Clips LoopMapSystem::Build(const Clips& prefabs) {
    Clips clips;
    for (const auto& prefab : prefabs) {
        if (prefab) clips.push_back(Instantiate(prefab->GetNode(), GetNode())->GetComponent<LoopMapClip>());
    }
    // The new clips are not in a member yet, so they are passed explicitly.
    ResetAllClipPos(&clips);
    return clips;
}

void LoopMapSystem::ResetAllClipPos(const Clips* clips) {
    Vec3 next = mStartWorldPosition_;
    for (const auto& clip : clips ? *clips : mMapClipObjects_) {
        clip->PlaceEntryAt(next);
        next = clip->Exit();
    }
}

void LoopMapSystem::Update() {
    if (!mLoopMapDataAsset_) return;
    // The slot follows the map's own speed, not that of a layer.
    if (mLoopMapSlot_) mLoopMapSlot_->SetLocalPosition(mLoopMapSlot_->LocalPosition() + StepAt(mSpeed_));
    Scroll(mMapClipObjects_, StepAt(mSpeed_), mCheckWorldPosition_);
    for (const MulitLayer& layer : mMulitLayerSet_) {
        Scroll(layer.mMapClipObjects_, StepAt(layer.mSpeed_), layer.mCheckWorldPosition_);
    }
}

Vec3 LoopMapSystem::StepAt(Vec3 speed) const {
    return speed * Time::Delta() * kStepsPerSecond * mSpeedChangeRate_;
}

void LoopMapSystem::Scroll(const Clips& clips, Vec3 step, float threshold) {
    // The map's own axis and speed decide this for every layer too, so with mSpeed_ at zero no
    // layer recycles.
    const bool recycles = mCheckAxis_ == LoopMapDataAsset::CheckAxis::Y && mSpeed_.y < 0.f;
    size_t passedCount = 0;
    size_t passed = 0;
    for (size_t i = 0; i < clips.size(); ++i) {
        Node& node = clips[i]->GetNode();
        node.SetPosition(node.Position() + step);
        // The node's position is compared, not its entry or exit, and a clip exactly at the
        // threshold has passed.
        if (!recycles || node.Position().y > threshold) continue;
        ++passedCount;
        passed = i;
    }
    if (passedCount == 0) return;

    clips[passed]->RefreshRandomObjects();
    // In a ring of three, clip 0 goes behind clip 2, and later clip 1 behind clip 0. Its details
    // are redrawn just before, as it starts a new pass.
    clips[passed]->PlaceEntryAt((passed > 0 ? clips[passed - 1] : clips.back())->Exit());
    // When every clip has passed, none is left above to attach to, so the whole ring starts over.
    if (passedCount >= clips.size()) ResetAllClipPos(&clips);
}

void LoopMapSystem::InsertMapClip(Handle<Node> prefab, Vec3 target, float seconds, Ease ease) {
    // A map in layers has an empty mMapClipObjects_, so it stops here.
    if (!prefab || !prefab->GetComponent<LoopMapClip>() || mMapClipObjects_.empty()) return;
    const auto highest =
        std::ranges::max_element(mMapClipObjects_, {}, [](const auto& clip) { return clip->GetNode().Position().y; });
    const auto clip = Instantiate(*prefab, mMapClipObjects_.front()->GetNode().Parent())->GetComponent<LoopMapClip>();
    clip->PlaceEntryAt((*highest)->Exit());
    // Right after the highest clip, so that the list still matches the order on screen.
    mMapClipObjects_.insert(highest + 1, clip);

    // With no speed, Scroll neither moves nor recycles the clips, and the tween alone moves the
    // map.
    mSpeed_ = Vec3(0.f);
    Tween(this).Move(GetNode(), target - clip->GetNode().Position(), seconds).SetEase(ease);
}

void LoopMapSystem::RefreshInHomeland(Handle<Node> node) {
    if (!mLoopMapDataAsset_) return;
    TakeSettings();
    // Clips already built are moved below the node and turned flat; otherwise new ones are made
    // from the prefabs.
    if (!mMapClipObjects_.empty()) {
        for (auto clip = mMapClipObjects_.rbegin(); clip != mMapClipObjects_.rend(); ++clip) {
            Node& piece = (*clip)->GetNode();
            piece.SetParent(node, Keep::eLocal);
            piece.SetEuler(kLyingFlat);
            piece.SetPosition(SwapYZ(piece.Position()));
        }
        return;
    }

    mStartWorldPosition_ = node->GetComponent<LoopMapClip>()->mClipEndPosition_;
    // Height becomes depth, and the row runs towards negative z. With starts at y = -5 and ends at
    // y = 5, the node's own included, next is z = -5 and the pieces land at -10, -20 and so on.
    Vec3 next = -SwapYZ(mStartWorldPosition_);
    for (const auto& prefab : mLoopMapDataAsset_->mLoopMapClipData_) {
        const Vec3 position = next + SwapYZ(prefab->mClipStartPosition_);
        const Handle<Node> piece = Instantiate(prefab->GetNode(), position, kNoRotation, node);
        mMapClipObjects_.push_back(piece->GetComponent<LoopMapClip>());
        next = position - SwapYZ(prefab->mClipEndPosition_);
    }
}

REGISTER_CLASS(LoopMapSystem, Component, mLoopMapDataAsset_, mSpeedChangeRate_);
