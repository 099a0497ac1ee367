#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/data/TypeInfo.h"
#include "engine/core/scene/Node.h"

namespace engine {

/// Plays one clip of its own and any number of one-shots, in real time. While it is disabled it plays nothing.
class AudioSource final : public Component {
public:
    const std::shared_ptr<AudioClip>& Clip() const { return mClip_; }
    /// Another clip stops the one that is playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool IsLooping() const { return mLoop_; }
    /// Takes effect at the next Play.
    void SetLoop(bool loop) { mLoop_ = loop; }
    float Volume() const { return mVolume_; }
    /// 0 to 1.
    void SetVolume(float volume);
    float Pitch() const { return mPitch_; }
    /// The playing speed, 0 to 3.
    void SetPitch(float pitch);

    /// Starts the clip from its beginning, or goes on where it was paused.
    void Play();
    void Pause();
    /// Silences the one-shots too.
    void Stop();
    bool IsPlaying() const { return mState_ == State::ePlaying; }
    /// Seconds into the clip.
    float Position() const { return mPosition_; }

    /// Plays over whatever else is sounding, at this source's volume and pitch.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volume = 1.f);

private:
    friend Reflect<AudioSource>;

    enum class State { eStopped, ePlaying, ePaused };

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void Update() override;
    void StopClip();
    void StartVoice(Mixer::Voice voice);

    std::shared_ptr<AudioClip> mClip_;
    bool mLoop_ = false;
    bool mPlayOnEnable_ = true;
    float mVolume_ = 1.f;
    float mPitch_ = 1.f;

    State mState_ = State::eStopped;
    float mPosition_ = 0.f;
    std::shared_ptr<Mixer::Channel> mChannel_ = std::make_shared<Mixer::Channel>();
};

}  // namespace engine
