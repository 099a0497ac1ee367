#pragma once

#include <vector>

#include "game/Facets.h"

/// A facet of GameRunningData: picks, from a feature's list of time windows, the one that counts now, and when to
/// pick again. Fill it with Begin and one Add per entry, in list order, then ask GetCurrentVaildTimeIntervalDataIndex;
/// it keeps nothing from one feature to the next.
class TimeIntervals {
public:
    struct TimeIntervalData {
        /// The entry's place in the feature's list; -1 for none.
        int mIndex = -1;
        /// Milliseconds since 1970 in UTC.
        uint64_t mStartTime = 0;
        uint64_t mEndTime = 0;

        bool IsVaildData() const { return mIndex >= 0; }
    };

    /// An upcoming window counts when it opens within this many calendar days after today.
    static constexpr int kAnnounceDays = 4;

    void BeginAddTimeIntervalData() { mTimeIntervalDataList_.clear(); }
    /// Start and end in milliseconds.
    void AddTimeIntervalData(int index, uint64_t start, uint64_t end) {
        mTimeIntervalDataList_.push_back({index, start, end});
    }
    void EndAddTimeIntervalData() {}

    /// The running window that ends last; else one that opens within the next days; else the last to have ended.
    /// So it need not be running. registerRefreshTime is when to pick again, in milliseconds, or 0.
    int GetCurrentVaildTimeIntervalDataIndex(uint64_t& registerRefreshTime) const;

    std::vector<TimeIntervalData> mTimeIntervalDataList_;
};
