#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Leaves quiet sums alone and bends loud ones towards full scale, so that a crowded fight does not crackle.
float Limit(float sample) {
    constexpr float kKnee = 0.7f;
    const float excess = std::abs(sample) - kKnee;
    return excess <= 0.f ? sample : std::copysign(kKnee + (1 - kKnee) * std::tanh(excess / (1 - kKnee)), sample);
}

}  // namespace

void Mixer::Start(Voice voice) {
    if (voice.clip->samples.empty()) return;
    const std::lock_guard lock(mMutex_);
    if (mVoices_.size() >= kMaxVoices) {
        const auto oldest = std::ranges::find(mVoices_, false, &Voice::loop);
        if (oldest != mVoices_.end()) mVoices_.erase(oldest);
    }
    mVoices_.push_back(std::move(voice));
}

void Mixer::Stop(const Channel& channel, bool oneShotsToo) {
    const std::lock_guard lock(mMutex_);
    std::erase_if(mVoices_, [&](const Voice& voice) {
        return voice.channel.get() == &channel && (oneShotsToo || !voice.oneShot);
    });
}

void Mixer::Mix(std::span<float> out) {
    std::ranges::fill(out, 0.f);
    const std::lock_guard lock(mMutex_);
    for (auto voice = mVoices_.begin(); voice != mVoices_.end();) {
        voice = AddVoice(*voice, out) ? voice + 1 : mVoices_.erase(voice);
    }
    std::ranges::transform(out, out.begin(), Limit);
}

bool Mixer::AddVoice(Voice& voice, std::span<float> out) {
    if (voice.channel->paused) return true;
    const std::vector<int16_t>& samples = voice.clip->samples;
    const auto length = static_cast<double>(samples.size());
    const double step = double{voice.channel->pitch} * voice.clip->sampleRate / kSampleRate;
    const float gain = voice.volume * voice.channel->volume / INT16_MAX;

    for (float& sum : out) {
        if (voice.position >= length && !voice.loop) return false;
        if (voice.position >= length) voice.position = std::fmod(voice.position, length);
        const auto index = static_cast<size_t>(voice.position);
        const float here = samples[index];
        const float next = index + 1 < samples.size() ? samples[index + 1] : voice.loop ? samples[0] : 0;
        sum += gain * (here + (next - here) * static_cast<float>(voice.position - static_cast<double>(index)));
        voice.position += step;
    }
    return true;
}

}  // namespace engine
