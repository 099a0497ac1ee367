#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioOutput.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"

namespace engine {

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip != mClip_) StopClip();
    mClip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    mChannel_->volume = mVolume_ = Clamp01(volume);
}

void AudioSource::SetPitch(float pitch) {
    constexpr float kMaxPitch = 3.f;
    mChannel_->pitch = mPitch_ = Clamp(pitch, 0.f, kMaxPitch);
}

void AudioSource::Play() {
    if (!mClip_ || !IsRunning()) return;
    if (mState_ != State::ePaused) {
        StopClip();
        StartVoice({.clip = mClip_, .loop = mLoop_});
    }
    mState_ = State::ePlaying;
    mChannel_->paused = false;
}

void AudioSource::Pause() {
    if (!IsPlaying()) return;
    mState_ = State::ePaused;
    mChannel_->paused = true;
}

void AudioSource::Stop() {
    StopClip();
    Use<AudioOutput>().GetMixer().Stop(*mChannel_, /*oneShotsToo=*/true);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volume) {
    if (clip && IsRunning()) StartVoice({.clip = std::move(clip), .volume = volume, .oneShot = true});
}

void AudioSource::OnEnable() {
    SetVolume(mVolume_);
    SetPitch(mPitch_);
    if (mPlayOnEnable_) Play();
}

// Counted in frames, not read from the device, so that a clip ends on the same frame with or without one.
void AudioSource::Update() {
    if (!IsPlaying()) return;
    mPosition_ += Time::RealDelta() * mPitch_;
    if (mPosition_ < mClip_->Length()) return;
    mPosition_ = mLoop_ ? Repeat(mPosition_, mClip_->Length()) : 0.f;
    if (!mLoop_) mState_ = State::eStopped;
}

void AudioSource::StopClip() {
    mState_ = State::eStopped;
    mPosition_ = 0.f;
    mChannel_->paused = false;
    Use<AudioOutput>().GetMixer().Stop(*mChannel_, /*oneShotsToo=*/false);
}

void AudioSource::StartVoice(Mixer::Voice voice) {
    voice.channel = mChannel_;
    AudioOutput& output = Use<AudioOutput>();
    output.GetMixer().Start(voice);
    output.onPlayed(*this, *voice.clip);
}

}  // namespace engine

REGISTER_CLASS(engine::AudioSource, engine::Component, mClip_, mLoop_, mPlayOnEnable_, mVolume_, mPitch_);
