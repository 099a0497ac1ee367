#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/singletons/Singleton.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

/// Plays the music and the sound effects. An effect sounds once a frame, however often it is asked for.
/// A missing clip is no error anywhere here.
class SoundManager final : public Singleton<SoundManager> {
public:
    using Clip = std::shared_ptr<AudioClip>;

    /// The current clip is not started again, even while it is paused.
    void PlayMusic(const Clip& clip, bool loop = true);
    void PlayMusicFromResources(std::string_view path, bool loop = true);
    void PlayMusicAsyncFormResources(std::string path, bool loop = true);
    void PauseMusic();
    void SetMusicVolume(float volume);
    float GetMusicVolume() const;
    void SetMusicMute(bool mute);
    bool IsMusicMute() const { return mMusicMute_; }

    /// With `effectByTimeScale` the effect plays on the source whose pitch drops in slow motion.
    void PlaySound(const Clip& clip, bool effectByTimeScale = true);
    void PlaySoundFromResources(std::string_view path, bool effectByTimeScale = true);
    void SetSoundVolume(float volume);
    float GetSoundVolume() const;
    void SetSoundMute(bool mute);
    bool IsSoundMute() const { return mSoundMute_; }

    /// Stops the last single sound and plays this one; asking for the same clip again only stops it.
    void PlaySingleSound(const Clip& clip, bool loop = false);
    /// Unlike PlaySingleSound, this takes the place of the music.
    void PlaySingleSoundFromResources(std::string_view path, bool loop = false);

    Handle<AudioSource> mMusicAudioSource_;
    Handle<AudioSource> mSoundAudioSource_;
    Handle<AudioSource> mSoundAudioSourceNoTimeScale_;
    Handle<AudioSource> mSingleAudioSource_;

private:
    void OnCreate() override;
    void Update() override;

    /// A frame has only a few different clips, so lists beat hashing.
    std::vector<Clip> mSoundSet_;
    std::vector<Clip> mSoundSetNoTimeScale_;
    bool mMusicMute_ = false;
    bool mSoundMute_ = false;
};
