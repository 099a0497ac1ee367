/*
 * Tells the time by adding the real time elapsed since the last server message to the time that
 * message gave.
 */
#include "net/tcp/TimeMgr.h"

#include <cmath>

#include "engine/core/runtime/Engine.h"
#include "framework/Prelude.h"

namespace QN::Core {

void TimeMgr::UpdateServerTime(double secondsSinceBegin) {
    TimeServer = secondsSinceBegin;
    TimeSync = Time::RealNow();
    inited = true;
}

int32_t TimeMgr::Now() {
    // Just the elapsed part is narrowed to float; present-day seconds since 1970 would be rounded
    // to steps of 128.
    if (*inited) return ToInt(*TimeServer + static_cast<float>(Time::RealNow() - *TimeSync));
    return RoundToInt(static_cast<double>(Engine::Current().GetClock().UtcMillis()) / 1000);
}

uint64_t TimeMgr::Timestamp() {
    if (*inited) return static_cast<uint64_t>(std::floor((*TimeServer + (Time::RealNow() - *TimeSync)) * 1000));
    return static_cast<uint64_t>(Engine::Current().GetClock().UtcMillis());
}

}  // namespace QN::Core
