/*
 * Makes a tone one sample at a time and adds it to a mix. Each sample passes from the oscillator
 * through the low-pass, the high-pass, the envelope and the drive. Oscillator and filters carry
 * state from one sample to the next, so every call starts with new ones and works strictly
 * forwards.
 */
#include "content/audio/Tone.h"

#include "engine/core/base/RandomSource.h"
#include "engine/core/data/Register.h"

namespace content {
namespace {

using namespace engine;

constexpr float kSampleSeconds = 1.f / kSampleRate;

/// Pitches and cut-offs are heard on a logarithmic scale, so they slide on one.
float Slide(Vec2 range, float fraction) {
    // Halfway from 200 to 800 is 400, not 500. Both ends must be above 0.
    return range.x * std::pow(range.y / range.x, Clamp01(fraction));
}

/// Rounds off a jump of the wave at phase 0, which would otherwise alias into a whine.
float SmoothJump(float phase, float step) {
    // Corrects only the samples within one step of the jump, on either side of it.
    if (phase < step) return -(1.f - phase / step) * (1.f - phase / step);
    if (phase > 1.f - step) return (1.f + (phase - 1.f) / step) * (1.f + (phase - 1.f) / step);
    return 0.f;
}

class Oscillator {
public:
    float Next(const Tone& tone, float hertz) {
        // The cap at half a cycle per sample means one subtraction is enough to wrap the phase.
        const float step = std::min(hertz * kSampleSeconds, 0.5f);
        mPhase_ += step;
        if (mPhase_ >= 1.f) {
            mPhase_ -= 1.f;
            // Noise holds its value for a whole cycle, so the pitch sets how often it changes.
            mNoise_ = mRandom_.Range(-1.f, 1.f);
        }
        switch (tone.wave) {
            case Tone::sine:
                return std::sin(2 * kPi * mPhase_);
            case Tone::triangle:
                return 4.f * std::abs(mPhase_ - 0.5f) - 1.f;
            case Tone::saw:
                return 2.f * mPhase_ - 1.f - SmoothJump(mPhase_, step);
            case Tone::square:
                // Subtracting 2 * duty - 1 centres the wave: a duty of 0.25 gives 1.5 for a
                // quarter of the cycle and -0.5 for the rest. The wave jumps up at phase 0 and
                // down at the duty, hence the opposite signs.
                return (mPhase_ < tone.duty ? 1.f : -1.f) - (2.f * tone.duty - 1.f) + SmoothJump(mPhase_, step) -
                       SmoothJump(Repeat(mPhase_ - tone.duty, 1.f), step);
            case Tone::noise:
                break;
        }
        return mNoise_;
    }

private:
    RandomSource mRandom_;
    float mPhase_ = 0.f;
    float mNoise_ = 0.f;
};

class LowPass {
public:
    float Next(float sample, float cutoffHertz) {
        return mLevel_ += (sample - mLevel_) * (1.f - std::exp(-2 * kPi * cutoffHertz * kSampleSeconds));
    }

private:
    float mLevel_ = 0.f;
};

float Envelope(const Tone& tone, float time, float length) {
    const float rise = tone.attack > 0.f ? Clamp01(time / tone.attack) : 1.f;
    // Without a decay the level stays full and the sustain has no effect.
    const float fall = tone.decay > 0.f ? Lerp(tone.sustain, 1.f, std::exp(-time / tone.decay)) : 1.f;
    const float fadeOut = time > length ? Clamp01(1.f - (time - length) / tone.release) : 1.f;
    return rise * fall * fadeOut;
}

}  // namespace

void Tone::Render(std::vector<float>& mix, float start, float heldSeconds, Vec2 hertz, float gain) const {
    const auto first = static_cast<size_t>((start + at) * kSampleRate);
    const auto count = static_cast<size_t>((heldSeconds + release) * kSampleRate);
    mix.resize(std::max(mix.size(), first + count));

    Oscillator oscillator;
    LowPass firstPole, secondPole, rumble;
    for (size_t i = 0; i < count; ++i) {
        const float time = static_cast<float>(i) * kSampleSeconds;
        // Without a slide time the slide takes as long as the tone is held; afterwards Slide stays
        // at its end value.
        const float slid = time / (slide > 0.f ? slide : heldSeconds);
        const float semitones = transpose + vibrato.y * std::sin(2 * kPi * vibrato.x * time);
        float sample = oscillator.Next(*this, Slide(hertz, slid) * std::exp2(semitones / 12));
        if (lowpass.x > 0.f) {
            const float cutoff = Slide(lowpass, slid);
            // Two filters in a row cut twice as steeply as one.
            sample = secondPole.Next(firstPole.Next(sample, cutoff), cutoff);
        }
        // What a low-pass lets through is taken away, which leaves the highs.
        if (highpass > 0.f) sample -= rumble.Next(sample, highpass);
        sample *= Envelope(*this, time, heldSeconds);
        // Comes after the envelope, so a tone distorts less as it fades.
        if (drive > 0.f) sample = std::tanh(sample * drive);
        mix[first + i] += sample * volume * gain;
    }
}

}  // namespace content

REGISTER_ENUM(content::Tone::Wave, sine, triangle, square, saw, noise);
REGISTER_RECORD(content::Tone, wave, volume, pitch, at, length, transpose, slide, attack, decay, sustain, release, duty,
                vibrato, lowpass, highpass, drive);
