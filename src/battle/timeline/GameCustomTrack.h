#pragma once

#include "engine/animation/timeline/Timeline.h"
#include "framework/Prelude.h"

struct HapticPatternAsset;

struct GameCustomClip final : TimelineClip {
    /// What the game manager is told.
    std::string mCustomContent_;
    /// Played with it; may be null.
    std::shared_ptr<HapticPatternAsset> mVibration_;
};

/// A track of markers, each of which the game hears once for each time that the timeline is played.
class GameCustomTrack final : public TrackOf<GameCustomClip> {
public:
    std::unique_ptr<TrackMixer> CreateMixer(TimelineDirector& director) const override;

    /// Off, the track does nothing.
    bool excuteInEditorMode = true;
};
