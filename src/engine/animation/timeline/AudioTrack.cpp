#include "engine/animation/timeline/AudioTrack.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/data/Register.h"

namespace engine {
namespace {

class AudioMixer final : public TrackMixer {
public:
    explicit AudioMixer(const AudioTrack& track) : mTrack_(track) {}

    void Process(const TrackFrame& frame) override {
        for (const SoundCue& cue : mTrack_.clips) {
            if (!frame.bound || !frame.Crosses(cue.start)) continue;
            if (const auto source = frame.bound->GetComponent<AudioSource>())
                source->PlayOneShot(cue.sound, cue.volume);
        }
    }

private:
    const AudioTrack& mTrack_;
};

}  // namespace

std::unique_ptr<TrackMixer> AudioTrack::CreateMixer(TimelineDirector&) const {
    return std::make_unique<AudioMixer>(*this);
}

}  // namespace engine

REGISTER_CLASS(engine::SoundCue, engine::TimelineClip, sound, volume);
REGISTER_CLASS(engine::AudioTrack, engine::TimelineTrack, clips);
