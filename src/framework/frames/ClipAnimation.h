#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/Prelude.h"
#include "framework/frames/ClipFrameMesh.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine
class ClipAnimationData;
class ClipAnimationDataAsset;

/// Plays a frame-animation clip on the mesh renderer of its node, which it adds if there is none.
/// It counts frames, not seconds, and so goes on while the game's time stands still.
class ClipAnimation final : public Component {
public:
    enum class PlayType { eCircle, eNotCircle, eHold };

    /// Once, when an action that is played once has shown its last sequence for that sequence's duration.
    Event<> OnPlayOverWhenNotCircle;

    const std::shared_ptr<ClipAnimationDataAsset>& ClipAnimationDataAsset_() const {
        return SourceClipAnimationDataAsset_;
    }
    /// Another asset starts at its first action, without suits.
    void ClipAnimationDataAsset_(std::shared_ptr<ClipAnimationDataAsset> asset);
    void Initialize(bool overwrite);
    const std::shared_ptr<const ClipAnimationData>& GetClipAnimationData() const { return ClipAnimationData_; }

    /// With `doSameActionCheck`, asking for what is playing already does nothing. Otherwise a pause ends too.
    void PlayAction(int actionID, bool doSameActionCheck, int sequenceID = 0, float sequenceDuration = 0.f);
    void PlayAction(int actionID, PlayType playType, bool doSameActionCheck, int sequenceID = 0,
                    float sequenceDuration = 0.f);
    void CurrentActionID(int actionID) { PlayAction(actionID, false); }
    int GetCurrentActionID() const { return CurrentActionID_; }
    int GetCurrentSequenceID() const { return CurrentSequenceID_; }
    /// The ticks spent in the current sequence.
    float GetCurrentSequenceDuration() const { return CurrentSequenceDuration_; }
    PlayType GetPlayType() const { return PlayType_; }
    void SetPlayType(PlayType type) { PlayType_ = type; }
    void Pause() { PauseAnimation_ = true; }
    void Resume() { PauseAnimation_ = false; }
    bool IsPause() const { return PauseAnimation_; }

    /// Mirrors left and right, from the next change of frame on, or from OnFilpYChanged.
    void SetFlipY(bool flip) { FlipY_ = flip; }
    bool IsFlipY() const { return FlipY_; }
    void OnFilpYChanged() { ForceUpdateMesh_ = true; }

    // A timeline takes over with these.

    void SetOverrideFlipY(bool flip);
    void DisableOverrideFlipY() { UseOverrideFlip_ = false; }
    bool GetOverrideFlipY() const { return OverrideFlipY_; }
    bool IsFlipOverridden() const { return UseOverrideFlip_; }
    /// Under eHold `overrideSequence` is a sequence; otherwise it counts ticks from the action's start.
    void SetOverrideActionData(int overrideAction, int overrideSequence, PlayType playType);
    void DisableOverrideActionData() { SetOverrideActionData(-1, -1, OverridePlayType_); }

    std::string GetSortingLayerName() const;
    void SetSortingLayerName(std::string_view name);
    int GetOrderInLayer() const;
    void SetOrderInLayer(int order);

    /// Draws a texture with one of its alternatives, or, for a negative choice, as it is.
    void SetSuit(int suitPositionIndex, int suitChangeIndex);
    /// -1 for none.
    int GetSuit(int suitIndex) const;
    void RefreshSuit(int suitIndex);
    void ClearAllSuitInfo();

    // What the content inspector asks of a component, as an author's tool would.

    /// Every action of the clip, 0 to one less than their count; empty without a clip. One list serves all components.
    const std::vector<int>& GetAllActionList();
    /// The current action's last sequence; 0 when it has none or is not in the clip.
    int GetCurrentSequenceMaxValue();
    /// The sequence is the author's to choose only while one is held.
    bool IsShowSequenceIDInInspector() const { return PlayType_ == PlayType::eHold; }
    /// The action chooser: plays that action from its start, even when it is the current one.
    void OnActionIDChanged(int actionID) { PlayAction(actionID, false); }
    /// The sequence chooser: goes to that sequence of the current action, and shows it at once while one is held.
    void OnCurrentSequenceIDChanged(int sequenceID);

private:
    friend Reflect<ClipAnimation>;

    void OnCreate() override { Initialize(false); }
    void OnStart() override;
    void Update() override;
    void LateUpdate() override;

    bool IsOverridden() const { return OverrideActionID_ >= 0 && OverrideSequenceID_ >= 0; }
    void PassSequence();
    int FrameToShow() const;
    /// False for a choice that the asset does not offer.
    bool WearSuit(int position, int choice);
    /// Loads it quietly if it has not been yet.
    const ClipAnimationData* ClipForInspector();

    static inline PerRun<std::vector<int>> sActionList_;

    std::shared_ptr<ClipAnimationDataAsset> SourceClipAnimationDataAsset_;
    PlayType PlayType_ = PlayType::eCircle;
    bool FlipY_ = false;
    int CurrentActionID_ = 0;
    int CurrentSequenceID_ = 0;
    /// Ticks to a frame.
    float TimeScale_ = 1.f;
    float ZSpacing_ = 0.f;
    OrderedMap<int, int> SuitChangeDic_;

    int OverrideActionID_ = -1;
    int OverrideSequenceID_ = -1;
    PlayType OverridePlayType_ = PlayType::eCircle;
    bool OverrideFlipY_ = false;
    bool UseOverrideFlip_ = false;

    float CurrentSequenceDuration_ = 0.f;
    /// The sequence that the last step passed.
    int PreSequenceID_ = 0;
    /// The frame that the mesh shows.
    int PreFrameID_ = -1;
    bool UpdateMesh_ = true;
    bool ForceUpdateMesh_ = false;
    bool PauseAnimation_ = false;
    bool IsPlayEndWhenNotCircle_ = false;
    Handle<MeshRenderer> MeshRenderer_;
    /// The mesh that the renderer shows, rebuilt in place.
    std::shared_ptr<Mesh> MeshFilter_;
    std::shared_ptr<const ClipAnimationData> ClipAnimationData_;
    /// By texture index, with the suits applied.
    std::vector<std::shared_ptr<Material>> RunningMaterialList_;
    ClipFrameBuffers mFrameBuffers_;
    /// The material of each sub-mesh; it grows to the most sub-meshes that a frame has had, and never shrinks.
    std::vector<std::shared_ptr<Material>> materialBuffer;
};
