/*
 * Each draw steps one 64-bit state and mixes it, so a seed and the order of calls fix every
 * number.
 */
#include "engine/core/base/RandomSource.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

// SplitMix64.
uint64_t RandomSource::NextBits() {
    uint64_t bits = mState_ += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

int32_t RandomSource::Range(int32_t min, int32_t max) {
    // No draw is spent here, and the remainder below would otherwise divide by zero.
    if (min == max) return min;
    // The span is taken in 64 bits because it can exceed 32. From 5 to 2 it is 3, so the offset is
    // 0 to 2 and the result 5, 4 or 3.
    const auto offset = static_cast<int64_t>(NextBits() % std::abs(int64_t{max} - min));
    return static_cast<int32_t>(max > min ? min + offset : min - offset);
}

float RandomSource::Range(float min, float max) {
    return std::clamp(min + (max - min) * Value(), std::min(min, max), std::max(min, max));
}

float RandomSource::Value() {
    constexpr int kFloatBits = 24;
    // A float holds 24 bits exactly, and dividing by the largest such number lets the result reach
    // 1.
    return static_cast<float>(NextBits() >> (64 - kFloatBits)) / ((1 << kFloatBits) - 1);
}

}  // namespace engine
