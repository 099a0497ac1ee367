#pragma once

#include <vector>

#include "framework/collections/Shared.h"
#include "game/Facets.h"

class Activity;

/// A facet of GameRunningData: the timed battle activities that the server publishes, cleaned and in local terms, and
/// their red dots. The list itself lies in Mailbox.
class ActivitySchedule {
public:
    static constexpr int kWorldBossActivity = 5;
    static constexpr int kExpeditionActivity = 8;
    static constexpr int kPvpActivity = 11;

    /// Drops what the activity table lacks, what has ended and the later of two of one kind; moves the times to the
    /// device's wall clock; and asks the server again when the first one ends.
    void CheckActivities(SharedList<Activity> activities);
    const SharedList<Activity>& Activities() const;

    std::shared_ptr<Activity> GetActivityByAcID(uint32_t index) const;
    std::shared_ptr<Activity> GetActivityByActivityIndex(int index) const;
    std::shared_ptr<Activity> GetActivityByActivityIndexes(const std::vector<int>& indexes) const;

    bool CheckIsShowActivityMark(const Activity& activity) const;
    void SetUnShowActivityMark(int index, bool callrefresh);

    /// The moment that the server's Pacific wall clock shows at that time, as the device's wall clock shows it.
    static uint64_t TimestampToLocalTimestamp(uint64_t millis);

    static inline PerRun<bool> IsShowActivityPvpMark{false};
};
