/*
 * Runs the Mersenne Twister and shapes its 32-bit words into integers and floats. SetSeed fills
 * the state and leaves the index at its end, so the next draw calls Twist before it reads a word.
 * Each ranged draw takes one word, so the order of calls decides the results.
 */
#include "framework/math/Rng.h"

#include <chrono>

namespace {

constexpr double kOutputCount = 4294967296.0;

int64_t UptimeMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Rng::Rng() : Rng(UptimeMillis()) {}

void Rng::SetSeed(int64_t seed) {
    _mt[0] = static_cast<uint32_t>(seed);
    for (_mti = 1; _mti < N; ++_mti) {
        const uint32_t previous = _mt[_mti - 1];
        _mt[_mti] = 1812433253u * (previous ^ previous >> 30) + static_cast<uint32_t>(_mti);
    }
}

uint32_t Rng::GetRandomUInt32() {
    if (_mti > N) SetSeed(kDefaultSeed);
    if (_mti >= N) Twist();
    uint32_t word = _mt[_mti++];
    word ^= word >> 11;
    word ^= word << 7 & 0x9d2c5680u;
    word ^= word << 15 & 0xefc60000u;
    return word ^ word >> 18;
}

void Rng::Twist() {
    for (int k = 0; k < N; ++k) {
        const uint32_t pair = (_mt[k] & kUpperMask) | (_mt[(k + 1) % N] & kLowerMask);
        // Works in place: once k + M wraps past N, it reads words that this same pass has already
        // renewed.
        _mt[k] = _mt[(k + M) % N] ^ pair >> 1 ^ _mag01[pair & 1u];
    }
    _mti = 0;
}

int32_t Rng::GetInt(int32_t max) {
    return static_cast<int32_t>(max * (GetRandomUInt32() / kOutputCount));
}

int32_t Rng::GetInt(int32_t min, int32_t max) {
    if (max < min) return min;
    // Taken in double, as the width of a wide range does not fit in int32. From -5 to 5, a word of
    // 2147483648 gives offset 5 and so 0.
    const double width = static_cast<double>(max) - min;
    return static_cast<int32_t>(min + static_cast<int64_t>(width * (GetRandomUInt32() / kOutputCount)));
}

float Rng::GetFloat(bool includeOne) {
    return static_cast<float>(GetRandomUInt32() / (includeOne ? kOutputCount - 1 : kOutputCount));
}

float Rng::GetFloat(float min, float max, bool includeMax) {
    return min > max ? min : min + (max - min) * GetFloat(includeMax);
}
