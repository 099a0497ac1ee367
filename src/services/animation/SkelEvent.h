#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/skeleton/SkeletonGraphic.h"
#include "engine/animation/skeleton/SkeletonRenderer.h"
#include "engine/audio/AudioClip.h"
#include "framework/Prelude.h"

/// One timed action on a named clip of a skeleton.
class SkelEventBase {
public:
    virtual ~SkelEventBase() = default;
    virtual std::string GetEventTypeName() const { return "SEBase"; }
    virtual void DoEvent() {}

    std::string Name;
    /// Seconds from the clip's start.
    float Time = 0.f;
    /// For the reader only: the list that holds the action says which clip it belongs to.
    std::string AnimationName;
};

/// Plays a sound when its time comes.
class SkelEventPlaySound final : public SkelEventBase {
public:
    enum class SkelEventPlaySoundType { eUseAudioClip = 0, eUseAudioClipPath = 1 };

    std::string GetEventTypeName() const override { return "SEPlaySound"; }
    /// The path form plays nothing.
    void DoEvent() override;

    SkelEventPlaySoundType mType_ = SkelEventPlaySoundType::eUseAudioClip;
    std::shared_ptr<engine::AudioClip> mClip_;
    std::string mClipPath_;
    bool mEffectByTimeScale_ = true;
};

/// Adds timed actions to a skeleton's clips when it starts, without changing the animation files, and runs each
/// when the clip passes its time. Each list must be in the order of time.
class SkelEvent final : public Component {
public:
    /// Every event that this adds is named so; no event of an animation file starts with it.
    static constexpr std::string_view kMarker = "#SkelEvent:";

    Handle<SkeletonGraphic> mSkelGraphic_;
    Handle<SkeletonRenderer> mSkelAnimation_;
    OrderedMap<std::string, int> mAnimationNameToIndexDic_;
    OrderedMap<std::string, std::vector<std::shared_ptr<SkelEventBase>>> mEventsList_;

private:
    void OnStart() override;
    void OnSkelEvent(const ClipEvent& event);
};
