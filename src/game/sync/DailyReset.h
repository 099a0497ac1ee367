#pragma once

#include "game/Facets.h"

/// A facet of GameRunningData: what renews every day and week. With the server keeping the counts, only our own
/// per-day display flags are cleared, once per server day at login; the counters come back in the player's record.
/// Working alone, the game renews everything itself by the local calendar.
class DailyReset {
public:
    /// Once per end of the server's day.
    void CheckNewDayAndResetTcp();
    /// By the local date, and only once the server's clock is known.
    void CheckNewDayAndReset();
    void CheckNewWeekAndReset();
    /// What the daily supply gift gives. The server chooses it while it keeps the counts.
    void CheckDailySupplyItem();
};
