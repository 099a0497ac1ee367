/*
 * Sends music, sound effects and one exclusive sound to separate audio sources, which OnCreate
 * adds to the manager's node before anything can be played. Music and the single sound act on
 * their source at once. PlaySound just puts a clip in one of two lists, and Update plays both out
 * and empties them, so that repeated requests between two updates merge.
 */
#include "framework/sound/SoundManager.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"

namespace {

// A null or current clip leaves the source untouched, its loop flag included: asking for a looping
// clip again with `loop` false keeps it looping.
void PlayUnlessCurrent(AudioSource& source, const SoundManager::Clip& clip, bool loop) {
    if (!clip || clip == source.Clip()) return;
    source.SetClip(clip);
    source.SetLoop(loop);
    source.Play();
}

void PlayQueued(AudioSource& source, std::vector<SoundManager::Clip>& clips) {
    for (size_t i = 0; i < clips.size(); ++i) source.PlayOneShot(clips[i]);
    clips.clear();
}

}  // namespace

void SoundManager::OnCreate() {
    mMusicAudioSource_ = GetNode().AddComponent<AudioSource>();
    mSoundAudioSource_ = GetNode().AddComponent<AudioSource>();
    mSoundAudioSourceNoTimeScale_ = GetNode().AddComponent<AudioSource>();
    mSingleAudioSource_ = GetNode().AddComponent<AudioSource>();
}

void SoundManager::Update() {
    // Muting leaves the lists as they are, so clips queued before it play in the first Update
    // after unmuting.
    if (mSoundMute_) return;
    PlayQueued(*mSoundAudioSource_, mSoundSet_);
    PlayQueued(*mSoundAudioSourceNoTimeScale_, mSoundSetNoTimeScale_);
}

void SoundManager::PlayMusic(const Clip& clip, bool loop) {
    PlayUnlessCurrent(*mMusicAudioSource_, clip, loop);
}

void SoundManager::PlayMusicFromResources(std::string_view path, bool loop) {
    PlayMusic(Assets::Load<AudioClip>(path), loop);
}

void SoundManager::PlayMusicAsyncFormResources(std::string path, bool loop) {
    Log::Info("kpz==== PlayMusicAsyncFormResources");
    Log::Info("Loading the music {}", path);
    // The path is captured by value, as the callback may run after this call has returned. A
    // missing clip reaches PlayMusic as null and leaves the current music alone.
    Assets::LoadAsync<AudioClip>(this, path, [this, path, loop](const Clip& clip) {
        Log::Info("The music {} {}", path, clip ? "is loaded" : "is missing");
        PlayMusic(clip, loop);
    });
}

void SoundManager::PauseMusic() {
    mMusicAudioSource_->Pause();
}

void SoundManager::SetMusicVolume(float volume) {
    mMusicAudioSource_->SetVolume(volume);
}

float SoundManager::GetMusicVolume() const {
    return mMusicAudioSource_->Volume();
}

void SoundManager::SetMusicMute(bool mute) {
    mMusicMute_ = mute;
    mMusicAudioSource_->SetEnabled(!mute);
}

void SoundManager::PlaySound(const Clip& clip, bool effectByTimeScale) {
    if (mSoundMute_ || !clip) return;
    std::vector<Clip>& queued = effectByTimeScale ? mSoundSet_ : mSoundSetNoTimeScale_;
    // Duplicates are sought within one list: a clip asked for twice with time scale and once
    // without gets one entry in each.
    if (std::ranges::find(queued, clip) == queued.end()) queued.push_back(clip);
}

void SoundManager::PlaySoundFromResources(std::string_view path, bool effectByTimeScale) {
    PlaySound(Assets::Load<AudioClip>(path), effectByTimeScale);
}

void SoundManager::SetSoundVolume(float volume) {
    mSoundAudioSource_->SetVolume(volume);
    mSoundAudioSourceNoTimeScale_->SetVolume(volume);
}

float SoundManager::GetSoundVolume() const {
    return mSoundAudioSource_->Volume();
}

void SoundManager::SetSoundMute(bool mute) {
    mSoundMute_ = mute;
    mSoundAudioSource_->SetEnabled(!mute);
    mSoundAudioSourceNoTimeScale_->SetEnabled(!mute);
}

void SoundManager::PlaySingleSound(const Clip& clip, bool loop) {
    if (mSoundMute_) return;
    // Stopping comes before the clip is checked, so a null clip also silences the last single
    // sound.
    mSingleAudioSource_->Stop();
    PlayUnlessCurrent(*mSingleAudioSource_, clip, loop);
}

void SoundManager::PlaySingleSoundFromResources(std::string_view path, bool loop) {
    PlayMusicFromResources(path, loop);
}
