#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <span>

#include "engine/audio/AudioClip.h"

namespace engine {

/// Adds up the sounding clips. The main thread starts and steers them, and the sound device's thread calls Mix.
class Mixer {
public:
    static constexpr int kSampleRate = 44100;
    /// Beyond this many, the oldest voice that does not loop gives way.
    static constexpr size_t kMaxVoices = 32;

    /// The knobs that all voices of one source follow.
    struct Channel {
        std::atomic<float> volume = 1.f;
        std::atomic<float> pitch = 1.f;
        std::atomic<bool> paused = false;
    };

    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        std::shared_ptr<const Channel> channel;
        float volume = 1.f;
        bool loop = false;
        bool oneShot = false;
        /// In samples of the clip.
        double position = 0;
    };

    void Start(Voice voice);
    void Stop(const Channel& channel, bool oneShotsToo);
    /// Overwrites `out` with the next mono samples.
    void Mix(std::span<float> out);

private:
    /// False when the voice has ended.
    static bool AddVoice(Voice& voice, std::span<float> out);

    std::mutex mMutex_;
    /// Oldest first. With no device nothing ends, so once it is full each new voice pushes out the oldest one-shot,
    /// mostly the first, which a deque drops without moving the others.
    std::deque<Voice> mVoices_;
};

}  // namespace engine
