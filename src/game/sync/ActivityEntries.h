#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "game/Facets.h"

class Activity;
class ActivityLevelInfo;

/// A facet of GameManager: the entries that are left in each timed activity, free and for gems. The server sends both
/// with each activity; this copy changes as the player plays, sweeps and buys, until the next list replaces it. It is
/// `DailyAllowances::mActivityLevelStatus`, and is mirrored into the activity records. Without a status every
/// operation does nothing and answers 0 or false.
class ActivityEntries {
public:
    // An activity that has no entry yet gets one with its full allowance.
    uint32_t GetActivityRemainingEnterTime(Activity& at);
    uint32_t GetActivityRemainingBuyEnterTime(Activity& at);
    bool SetActivityRemainingEnterTime(Activity& at, uint32_t time);
    bool SetActivityBuyEnterTime(Activity& at, uint32_t time);
    /// Takes free entries, down to 0 at most.
    bool ConsumeActivityEnterTime(Activity& at, uint32_t count);
    /// Takes the server's count of the entries that are left to buy.
    bool ConsumeActivityBuyRemainingTime(Activity& at, uint32_t buyRemainingTimes);
    /// Buys one entry from the server: a bought entry becomes a free one, unless the server gives both counts. The
    /// callback hears only of success.
    void BuyActivityEnterTime(std::shared_ptr<Activity> at, std::function<void()> funcCallback);

private:
    static ActivityLevelInfo* FindOrAdd(const Activity& at);
};

/// A facet of GameRunningData: the same counts as a whole, rebuilt from the server's list and raised by the cards that
/// grant more entries.
class ActivityEntryGrants {
public:
    /// The counts of the activities as listed, in their order; the time of the last reset stays.
    void CheckResetActivityEnterTimes();
    void AddActivityBuyTimes(uint32_t times);
    void AddActivityPlayTimes(uint32_t times);
};
