#pragma once

#include <array>
#include <string_view>

#include "engine/animation/timeline/Timeline.h"
#include "framework/frames/ClipAnimation.h"

/// What a clip of a play-action track shows.
struct ClipAnimationChangeActionBehaviour {
    /// What the content inspector calls each play type, by its value.
    static constexpr std::array<std::string_view, 3> PlayTypes{"循环播放", "单次播放", "定帧播放"};

    bool PlayTypeIsHold() const { return PlayType_ == ClipAnimation::PlayType::eHold; }

    int ActionID_ = 0;
    ClipAnimation::PlayType PlayType_ = ClipAnimation::PlayType::eCircle;
    /// Only for eHold.
    int SequenceID_ = 0;
};

struct ClipAnimationPlayActionTimelineClip final : TimelineClip, ClipAnimationChangeActionBehaviour {};

/// Takes over the bound ClipAnimation while a clip lasts, at one tick for each of the timeline's frames.
/// Of clips that overlap, the later one wins.
class ClipAnimationPlayActionTrack final : public TrackOf<ClipAnimationPlayActionTimelineClip> {
public:
    std::unique_ptr<TrackMixer> CreateMixer(TimelineDirector& director) const override;
};
