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

int32_t Rng::GetInt(int32_t max) {
    return static_cast<int32_t>(max * (GetRandomUInt32() / kOutputCount));
}

int32_t Rng::GetInt(int32_t min, int32_t max) {
    if (max < min) return min;
    const double width = static_cast<double>(max) - min;
    return static_cast<int32_t>(min + static_cast<int64_t>(width * (GetRandomUInt32() / kOutputCount)));
}

float Rng::GetFloat(bool includeOne) {
    return static_cast<float>(GetRandomUInt32() / (includeOne ? kOutputCount - 1 : kOutputCount));
}

float Rng::GetFloat(float min, float max, bool includeMax) {
    return min > max ? min : min + (max - min) * GetFloat(includeMax);
}
