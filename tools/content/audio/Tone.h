#pragma once

#include <vector>

#include "engine/core/base/Math.h"

namespace content {

inline constexpr int kSampleRate = 32000;

/// One oscillator with its envelope and filters; docs/sound.md explains the fields. A Vec2 slides from x to y.
struct Tone {
    enum Wave { sine, triangle, square, saw, noise };

    /// Adds the tone to the mix, held for `length` seconds from `start`. The mix grows as far as needed.
    void Render(std::vector<float>& mix, float start, float length, engine::Vec2 hertz, float gain) const;

    Wave wave = sine;
    float volume = 1.f;
    engine::Vec2 pitch{440.f};
    float at = 0.f;
    float length = 0.2f;
    float transpose = 0.f;
    float slide = 0.f;
    float attack = 0.003f;
    float decay = 0.f;
    float sustain = 0.f;
    float release = 0.02f;
    float duty = 0.5f;
    engine::Vec2 vibrato{0.f};
    engine::Vec2 lowpass{0.f};
    float highpass = 0.f;
    float drive = 0.f;
};

}  // namespace content
