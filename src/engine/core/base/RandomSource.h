#pragma once

#include <cstdint>

namespace engine {

/// A small seeded generator that gives the same numbers on every machine.
class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 0) : mState_(seed) {}

    uint64_t NextBits();
    /// From min up to but not including max; min when the two are equal. A reversed range counts down from min.
    int32_t Range(int32_t min, int32_t max);
    /// From min to max, both included.
    float Range(float min, float max);
    /// From 0 to 1, both included.
    float Value();

private:
    uint64_t mState_;
};

}  // namespace engine
