/*
 * Packs the current UTC time into 64 bits, with ticks in the low 62 and a mark in the top one, and
 * compares such dates by local day.
 */
#include "save/files/BinaryDate.h"

#include <algorithm>

#include "engine/core/runtime/Engine.h"

namespace BinaryDate {
namespace {

constexpr int64_t kTicksPerMillisecond = 10'000;
constexpr int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
constexpr int64_t kTicksBefore1970 = 719'162 * kTicksPerDay;
constexpr int64_t kTickRange = int64_t{1} << 62;
constexpr int64_t kLocalMark = INT64_MIN;

int64_t OffsetTicks() {
    const engine::Engine& engine = engine::Engine::Current();
    const int64_t now = engine.GetClock().UtcMillis() / 1000;
    return (engine.GetTimeZone().ToLocal(now) - now) * kTicksPerSecond;
}

}  // namespace

int64_t Now() {
    const int64_t ticks = kTicksBefore1970 + engine::Engine::Current().GetClock().UtcMillis() * kTicksPerMillisecond;
    return kLocalMark | (ticks & (kTickRange - 1));
}

int64_t LocalDay(int64_t date) {
    int64_t ticks = date & (kTickRange - 1);
    // Without the mark, the ticks count as local already and get no offset.
    if (!(date & kLocalMark)) return ticks / kTicksPerDay;
    // The first hours of the year 1 can lie before tick 0 in UTC, and have then wrapped round.
    if (ticks > kTickRange - kTicksPerDay) ticks -= kTickRange;
    // The offset is today's, whatever the date. For -1, the ticks wrap to -1 and the result is day
    // 0, so it is not today.
    return std::max<int64_t>(ticks + OffsetTicks(), 0) / kTicksPerDay;
}

bool IsToday(int64_t date) {
    return LocalDay(date) == LocalDay(Now());
}

}  // namespace BinaryDate
