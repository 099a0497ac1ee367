#pragma once

#include <array>
#include <cstdint>

/// A generator of its own (MT19937), for numbers that must not disturb the game's one random stream.
class Rng {
public:
    /// Seeded from the machine's uptime.
    Rng();
    explicit Rng(int64_t seed) { SetSeed(seed); }

    /// Only the low 32 bits count.
    void SetSeed(int64_t seed);
    uint32_t GetRandomUInt32();

    /// The top is excluded. A reversed range gives min, and draws nothing.
    int32_t GetInt(int32_t max);
    int32_t GetInt(int32_t min, int32_t max);
    /// From 0 to 1.
    float GetFloat(bool includeOne = true);
    float GetFloat(float min, float max, bool includeMax = true);

private:
    static constexpr int N = 624;
    static constexpr int M = 397;
    static constexpr uint32_t kUpperMask = 0x80000000u;
    static constexpr uint32_t kLowerMask = 0x7fffffffu;
    static constexpr uint32_t kDefaultSeed = 5489u;
    /// Indexed by the low bit of a word that is twisted.
    static constexpr std::array<uint32_t, 2> _mag01{0u, 0x9908b0dfu};

    /// Makes the next N words.
    void Twist();

    std::array<uint32_t, N> _mt{};
    /// The next word to give out; N + 1 until the generator is seeded.
    int _mti = N + 1;
};
