#pragma once

#include "engine/core/base/RandomSource.h"

namespace engine {

/// The game's one stream of random numbers, seeded by EngineOptions. What is only for the eye, and so may differ
/// with and without a window, draws from a RandomSource of its own.
class Random {
public:
    static RandomSource& Source();
    /// The top is excluded; an empty range gives min.
    static int32_t Range(int32_t min, int32_t max) { return Source().Range(min, max); }
    /// Both ends are included.
    static float Range(float min, float max) { return Source().Range(min, max); }
    static float Value() { return Source().Value(); }
    /// Starts the stream again from this seed, as a battle does from the one its server gave it.
    static void Reseed(uint64_t seed) { Source() = RandomSource(seed); }
};

}  // namespace engine
