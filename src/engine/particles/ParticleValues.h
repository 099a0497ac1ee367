#pragma once

#include <string_view>
#include <vector>

#include "engine/core/base/Math.h"
#include "engine/core/base/RandomSource.h"

namespace engine {

/// A number that each particle draws for itself: "0.3 0.6", or "0.5" for always the same.
struct ParticleRange {
    float min = 0.f;
    float max = min;

    static ParticleRange Parse(std::string_view text);
    /// One that is always the same takes nothing from the stream, so a burst draws only what varies.
    float Draw(RandomSource& random) const { return min == max ? min : random.Range(min, max); }
};

/// Particles that are born together: "time count".
struct ParticleBurst {
    float time = 0.f;
    int count = 0;

    static ParticleBurst Parse(std::string_view text);
};

/// A colour that changes from 0 to 1: "0 #FFF; 0.3 #FFC53D; 1 #FF4D6D00". Without keys it is white.
struct ColorRamp {
    struct Key {
        float time;
        Color color;
    };

    static ColorRamp Parse(std::string_view text);
    Color Evaluate(float time) const;

    std::vector<Key> keys;
};

}  // namespace engine
