#pragma once

#include "engine/animation/timeline/Timeline.h"
#include "framework/Prelude.h"

struct ClipAnimationFlipTimelineClip final : TimelineClip {
    bool FlipY_ = false;
};

/// Overrides the mirroring of the bound ClipAnimation. A clip's value outlasts it, until the timeline stops.
class ClipAnimationFlipTrack final : public TrackOf<ClipAnimationFlipTimelineClip> {
public:
    std::unique_ptr<TrackMixer> CreateMixer(TimelineDirector& director) const override;
};
