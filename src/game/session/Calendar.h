#pragma once

#include <chrono>
#include <string>

#include "game/Facets.h"

/// A facet of GameManager: the date and time, by the server's clock once that is known.
class Calendar {
public:
    /// Milliseconds or seconds since 1970 in UTC; 0 while the game is shutting down.
    static int64_t GetTimeStamp(bool milliseconds);
    /// Whether two times in milliseconds lie in one local week from Monday to Sunday. 0 for the second means now.
    static bool IsSameWeek(uint64_t first, uint64_t second = 0);

    /// By the device's time zone.
    static bool IsWeekend();
    /// A time in milliseconds as the device's wall clock shows it.
    static std::chrono::local_seconds TimestampToDateTime(int64_t milliseconds);
    /// The same as text, for the logs: "2026-03-02 12:00:00".
    static std::string TimestampToDateTime2(int64_t milliseconds);

    /// The server's time in milliseconds; 0 until it is known.
    uint64_t mSyncTime_ = 0;
};
