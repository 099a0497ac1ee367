/*
 * Steps through the sequences of an action and keeps the node's mesh and materials in line with
 * the frame to show. Update counts ticks and picks the sequence, while LateUpdate rebuilds the
 * mesh, and only when a flag asks for it. UpdateMesh_ asks for a rebuild if the frame differs from
 * the last one, ForceUpdateMesh_ for one in any case. Suits replace entries of the running
 * material list, and an override shows another frame without touching the component's own playback
 * state.
 */
#include "framework/frames/ClipAnimation.h"

#include "engine/core/data/Register.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "framework/frames/ClipAnimationData.h"
#include "framework/frames/ClipAnimationDataAsset.h"
#include "framework/frames/ClipFrameMesh.h"

// The order matters: Initialize ends by building the mesh, so the old frame, suits and action must
// be reset before it. The material buffer is emptied here because it otherwise only grows and
// would keep materials of the former asset.
void ClipAnimation::ClipAnimationDataAsset_(std::shared_ptr<ClipAnimationDataAsset> asset) {
    if (asset == SourceClipAnimationDataAsset_) return;
    SourceClipAnimationDataAsset_ = std::move(asset);
    PreFrameID_ = -1;
    SuitChangeDic_.clear();
    materialBuffer.clear();
    PlayAction(0, false);
    Initialize(true);
}

// Without a clip the renderer is left with neither mesh nor materials, so nothing of a former
// asset stays on show.
void ClipAnimation::Initialize(bool overwrite) {
    if (ClipAnimationData_ && !overwrite) return;
    MeshRenderer_ = GetNode().GetOrAddComponent<MeshRenderer>();
    MeshFilter_ = nullptr;
    MeshRenderer_->mesh = nullptr;
    MeshRenderer_->materials.clear();
    const auto& asset = SourceClipAnimationDataAsset_;
    ClipAnimationData_ = asset ? asset->GetClipAnimationData(false) : nullptr;
    if (!ClipAnimationData_) return;

    MeshFilter_ = std::make_shared<Mesh>();
    MeshRenderer_->mesh = MeshFilter_;
    // Suits are put into this component's own list, so the asset's list keeps the plain materials
    // to go back to.
    RunningMaterialList_ = asset->SourceMaterialList_;
    ForceUpdateMesh_ = true;
    // Called directly, so that the first frame is there at once. This cannot go round in circles:
    // LateUpdate calls Initialize only without a clip, and this line is reached only with one.
    LateUpdate();
}

void ClipAnimation::PlayAction(int actionID, bool doSameActionCheck, int sequenceID, float sequenceDuration) {
    PlayAction(actionID, PlayType_, doSameActionCheck, sequenceID, sequenceDuration);
}

void ClipAnimation::PlayAction(int actionID, PlayType playType, bool doSameActionCheck, int sequenceID,
                               float sequenceDuration) {
    // The sequence is not compared: asking for the current action with another sequenceID does
    // nothing, while another play type starts it again.
    if (doSameActionCheck && actionID == CurrentActionID_ && playType == PlayType_) return;
    CurrentActionID_ = actionID;
    PlayType_ = playType;
    CurrentSequenceID_ = sequenceID;
    CurrentSequenceDuration_ = sequenceDuration;
    ForceUpdateMesh_ = true;
    PauseAnimation_ = false;
    // Lets an action that is played once report its end again.
    IsPlayEndWhenNotCircle_ = false;
}

void ClipAnimation::SetOverrideFlipY(bool flip) {
    OverrideFlipY_ = flip;
    UseOverrideFlip_ = true;
    ForceUpdateMesh_ = true;
}

// The component's own action, sequence and tick count stand still while both numbers are 0 or
// more. Passing -1 ends the override, and the forced update brings back the frame at which
// playback stopped.
void ClipAnimation::SetOverrideActionData(int overrideAction, int overrideSequence, PlayType playType) {
    OverrideActionID_ = overrideAction;
    OverrideSequenceID_ = overrideSequence;
    OverridePlayType_ = playType;
    ForceUpdateMesh_ = true;
}

std::string ClipAnimation::GetSortingLayerName() const {
    return MeshRenderer_ ? MeshRenderer_->SortingLayerName() : std::string();
}

void ClipAnimation::SetSortingLayerName(std::string_view name) {
    if (MeshRenderer_) MeshRenderer_->SetSortingLayer(name);
}

int ClipAnimation::GetOrderInLayer() const {
    return MeshRenderer_ ? MeshRenderer_->SortingOrder() : 0;
}

void ClipAnimation::SetOrderInLayer(int order) {
    if (MeshRenderer_) MeshRenderer_->SetSortingOrder(order);
}

void ClipAnimation::SetSuit(int suitPositionIndex, int suitChangeIndex) {
    // Only an accepted choice is recorded. A negative one is accepted too and stays recorded as it
    // is.
    if (WearSuit(suitPositionIndex, suitChangeIndex)) SuitChangeDic_[suitPositionIndex] = suitChangeIndex;
}

int ClipAnimation::GetSuit(int suitIndex) const {
    const int* choice = SuitChangeDic_.TryGet(suitIndex);
    return choice ? *choice : -1;
}

void ClipAnimation::RefreshSuit(int suitIndex) {
    WearSuit(suitIndex, GetSuit(suitIndex));
}

void ClipAnimation::ClearAllSuitInfo() {
    // WearSuit does not touch the dictionary, so it may be called while walking it; the entries go
    // afterwards.
    for (const auto& [position, choice] : SuitChangeDic_) WearSuit(position, -1);
    SuitChangeDic_.clear();
    ForceUpdateMesh_ = true;
}

bool ClipAnimation::WearSuit(int position, int choice) {
    const auto& asset = SourceClipAnimationDataAsset_;
    if (!asset) return false;
    ForceUpdateMesh_ = true;
    const ClipAnimationDataAsset::Materials* suits = asset->SuitMaterialsDic_.TryGet(position);
    // From here on, suits can be null only for a negative choice, which the line that picks the
    // material relies on.
    if (choice >= 0 && (!suits || choice >= std::ssize(*suits))) return false;
    // A position outside the list changes no material but still counts as accepted. The list may
    // be empty before the clip has loaded, and the recorded choice is then worn in OnStart.
    if (position >= 0 && position < std::ssize(RunningMaterialList_)) {
        RunningMaterialList_[position] = choice < 0 ? asset->SourceMaterialList_.at(position) : (*suits)[choice];
    }
    return true;
}

const ClipAnimationData* ClipAnimation::ClipForInspector() {
    if (ClipAnimationData_) return ClipAnimationData_.get();
    const auto& asset = SourceClipAnimationDataAsset_;
    return asset ? asset->GetClipAnimationData(true).get() : nullptr;
}

const std::vector<int>& ClipAnimation::GetAllActionList() {
    std::vector<int>& actions = sActionList_;
    actions.clear();
    if (const ClipAnimationData* clip = ClipForInspector()) {
        for (int action = 0; action < clip->GetActionCount(); ++action) actions.push_back(action);
    }
    return actions;
}

int ClipAnimation::GetCurrentSequenceMaxValue() {
    const ClipAnimationData* clip = ClipForInspector();
    // An action without sequences would give -1, hence the lower bound of 0.
    return clip ? std::max(clip->GetActionSequenceCount(CurrentActionID_) - 1, 0) : 0;
}

void ClipAnimation::OnCurrentSequenceIDChanged(int sequenceID) {
    CurrentSequenceID_ = sequenceID;
    if (PlayType_ == PlayType::eHold) ForceUpdateMesh_ = true;
}

void ClipAnimation::OnStart() {
    // Initialize fills the running list with the plain materials, so choices recorded earlier have
    // to be put on again.
    for (const auto& [position, choice] : SuitChangeDic_) RefreshSuit(position);
}

void ClipAnimation::Update() {
    if (IsOverridden() || PauseAnimation_ || !ClipAnimationData_) return;
    const ClipAnimationData& clip = *ClipAnimationData_;
    CurrentSequenceDuration_ += TimeScale_;
    if (clip.GetFrameID(CurrentActionID_, CurrentSequenceID_) == -1) return;
    const int duration = clip.GetSequenceDuration(clip.GetSequenceIndex(CurrentActionID_, CurrentSequenceID_));
    // At most one sequence passes per update, and surplus ticks are dropped. With a duration of 3
    // and a TimeScale_ of 2, the count goes 2, 4, passes, and starts again from 0.
    if (CurrentSequenceDuration_ >= duration) PassSequence();
}

void ClipAnimation::PassSequence() {
    const int count = ClipAnimationData_->GetActionSequenceCount(CurrentActionID_);
    PreSequenceID_ = CurrentSequenceID_;
    const int next = CurrentSequenceID_ + 1;
    // Cleared before the listener runs, so that a sequenceDuration which the listener gives to
    // PlayAction is kept.
    CurrentSequenceDuration_ = 0.f;
    if (PlayType_ == PlayType::eCircle) {
        // With 3 sequences, 2 is followed by 3 % 3 = 0. The test for a count below 1 avoids a
        // division by zero.
        CurrentSequenceID_ = count < 1 ? 0 : next % count;
    } else if (PlayType_ != PlayType::eHold && (PlayType_ != PlayType::eNotCircle || next < count)) {
        CurrentSequenceID_ = next;
    } else if (PlayType_ == PlayType::eNotCircle && !IsPlayEndWhenNotCircle_) {
        // Set first: a listener may start another action, which must report its own end.
        IsPlayEndWhenNotCircle_ = true;
        OnPlayOverWhenNotCircle();
    }
    // A circle of one sequence goes from 0 to 0 and needs no new mesh.
    if (CurrentSequenceID_ != PreSequenceID_) UpdateMesh_ = true;
}

// Needs a loaded clip, which LateUpdate has checked before it calls this.
int ClipAnimation::FrameToShow() const {
    const ClipAnimationData& clip = *ClipAnimationData_;
    if (!IsOverridden()) return clip.GetFrameID(CurrentActionID_, CurrentSequenceID_);
    switch (OverridePlayType_) {
        case PlayType::eHold:
            return clip.GetFrameID(OverrideActionID_, OverrideSequenceID_);
        case PlayType::eNotCircle:
            return clip.GetFrameIDByAdditiveDuration(OverrideActionID_, OverrideSequenceID_, false);
        case PlayType::eCircle:
            return clip.GetFrameIDByAdditiveDuration(OverrideActionID_, OverrideSequenceID_, true);
    }
    return 0;
}

void ClipAnimation::LateUpdate() {
    if (!UpdateMesh_ && !ForceUpdateMesh_) return;
    if (!ClipAnimationData_) {
        // The asset may have been given its file since.
        const auto& asset = SourceClipAnimationDataAsset_;
        if (asset && asset->GetClipAnimationData(true)) Initialize(true);
        // The flags stay set, so the next frame asks again until there is a clip.
        return;
    }
    const int frame = FrameToShow();
    UpdateMesh_ = false;
    // The exchange stands first so that it always runs. Behind the frame comparison it could be
    // skipped, and the flag would then force one more rebuild.
    if (!std::exchange(ForceUpdateMesh_, false) && frame == PreFrameID_) return;
    PreFrameID_ = frame;

    // The builder gets the asset's plain materials. Suits come in only below, where each texture
    // index is looked up in the running list.
    const ClipFrameLook look{SourceClipAnimationDataAsset_->SourceMaterialList_,
                             UseOverrideFlip_ ? OverrideFlipY_ : FlipY_, ZSpacing_};
    BuildClipFrameMesh(*ClipAnimationData_, frame, look, mFrameBuffers_);
    const std::vector<int>& textures = mFrameBuffers_.materialIndexBuffer;
    // After a frame with 5 textures, one with 3 fills the first 3 entries and leaves the other 2
    // as they were. The full size of 5 goes to ApplyClipFrameMesh as well, so mesh and renderer
    // are given the same count.
    if (materialBuffer.size() < textures.size()) materialBuffer.resize(textures.size());
    for (size_t j = 0; j < textures.size(); ++j) materialBuffer[j] = RunningMaterialList_.at(textures[j]);
    ApplyClipFrameMesh(mFrameBuffers_, materialBuffer.size(), *MeshFilter_);
    MeshRenderer_->materials = materialBuffer;
}

REGISTER_ENUM(ClipAnimation::PlayType, eCircle, eNotCircle, eHold);
REGISTER_CLASS(ClipAnimation, Component, SourceClipAnimationDataAsset_, PlayType_, FlipY_, CurrentActionID_,
               CurrentSequenceID_, TimeScale_, ZSpacing_, SuitChangeDic_);
