#pragma once

#include <chrono>
#include <cstdint>

#include "engine/core/runtime/System.h"

namespace QN::Core {

/// The server's clock: the time in its last message plus the real time since, whatever the device's calendar does.
/// Before the first message it is the device's clock.
class TimeMgr {
public:
    using DateTime = std::chrono::sys_time<std::chrono::duration<double>>;

    static constexpr DateTime Begin{};

    static void UpdateServerTime(double secondsSinceBegin);
    static void UpdateServerTime(DateTime time) { UpdateServerTime((time - Begin).count()); }

    /// Whole seconds since 1970.
    static int32_t Now();
    /// Now, in milliseconds, with the fraction of the second that `Now` drops: the game's clock starts from it,
    /// and a clock set to the whole second would run behind the server's for the whole session.
    static uint64_t Timestamp();
    static DateTime DateNow(int hourOffset) {
        return Begin + std::chrono::seconds(Now()) + std::chrono::hours(hourOffset);
    }
    /// From ticks of 100 ns.
    static int64_t FileTimeToSeconds(int64_t ticks) { return ticks / 10'000'000; }

private:
    static inline engine::PerRun<double> TimeServer;
    static inline engine::PerRun<double> TimeSync;
    static inline engine::PerRun<bool> inited;
};

}  // namespace QN::Core
