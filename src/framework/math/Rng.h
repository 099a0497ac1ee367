#pragma once

#include <cstdint>
#include <random>

/// A generator of its own (MT19937), for numbers that must not disturb the game's one random stream.
class Rng {
public:
    /// Seeded from the machine's uptime.
    Rng();
    explicit Rng(int64_t seed) { SetSeed(seed); }

    /// Only the low 32 bits count.
    void SetSeed(int64_t seed) { _mt.seed(static_cast<uint32_t>(seed)); }
    uint32_t GetRandomUInt32() { return static_cast<uint32_t>(_mt()); }

    /// The top is excluded. A reversed range gives min, and draws nothing.
    int32_t GetInt(int32_t max);
    int32_t GetInt(int32_t min, int32_t max);
    /// From 0 to 1.
    float GetFloat(bool includeOne = true);
    float GetFloat(float min, float max, bool includeMax = true);

private:
    std::mt19937 _mt;
};
