#pragma once

#include "engine/animation/timeline/Timeline.h"

namespace engine {

class AudioClip;

struct SoundCue final : TimelineClip {
    std::shared_ptr<AudioClip> sound;
    float volume = 1.f;
};

/// Plays each sound once as its clip begins, on the audio source of the bound node. Without one it is silent.
class AudioTrack final : public TrackOf<SoundCue> {
public:
    std::unique_ptr<TrackMixer> CreateMixer(TimelineDirector& director) const override;
};

}  // namespace engine
