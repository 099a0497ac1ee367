#include "net/tcp/TimeMgr.h"

#include "engine/core/runtime/Engine.h"
#include "framework/Prelude.h"

namespace QN::Core {

void TimeMgr::UpdateServerTime(double secondsSinceBegin) {
    TimeServer = secondsSinceBegin;
    TimeSync = Time::RealNow();
    inited = true;
}

int32_t TimeMgr::Now() {
    if (*inited) return ToInt(*TimeServer + static_cast<float>(Time::RealNow() - *TimeSync));
    return RoundToInt(static_cast<double>(Engine::Current().GetClock().UtcMillis()) / 1000);
}

}  // namespace QN::Core
