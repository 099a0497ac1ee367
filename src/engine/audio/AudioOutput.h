#pragma once

#include <cstdint>

#include "engine/audio/Mixer.h"
#include "engine/core/runtime/System.h"
#include "engine/core/scene/Event.h"

namespace engine {

class AudioSource;

/// Where the audio sources play: `Use<AudioOutput>()`. It is silent until the host opens the sound device, and the
/// game behaves the same either way.
class AudioOutput final : public System {
public:
    AudioOutput() : System(Phase::eAudio) {}
    ~AudioOutput() override;

    /// False, with a line in the log, when the machine has no sound device.
    bool OpenDevice();
    Mixer& GetMixer() { return mMixer_; }

    /// Fires whenever a source starts a clip.
    Event<AudioSource&, const AudioClip&> onPlayed;

private:
    void Step() override;

    Mixer mMixer_;
    uint32_t mDevice_ = 0;
};

}  // namespace engine
