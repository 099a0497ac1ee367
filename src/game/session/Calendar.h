#pragma once

#include "game/Facets.h"

/// A facet of GameManager: the date and time, by the server's clock once that is known.
class Calendar {
public:
    /// Milliseconds or seconds since 1970 in UTC; 0 while the game is shutting down.
    static int64_t GetTimeStamp(bool milliseconds);

    /// By the device's time zone.
    static bool IsWeekend();

    /// The server's time in milliseconds; 0 until it is known.
    uint64_t mSyncTime_ = 0;
};
