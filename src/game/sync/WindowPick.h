#pragma once

#include "framework/collections/Shared.h"
#include "game/sync/TimeIntervals.h"

/// Picks the entry of a list of time windows that counts now; window(record) gives its start and end in
/// milliseconds. Null for none. recheck is when to pick again, or 0.
template <class Record, class Window>
std::shared_ptr<Record> PickWindow(const SharedList<Record>& list, Window window, uint64_t& recheck) {
    TimeIntervals& intervals = Running<TimeIntervals>();
    intervals.BeginAddTimeIntervalData();
    for (size_t i = 0; i < list.size(); ++i) {
        const auto [start, end] = window(*list[i]);
        intervals.AddTimeIntervalData(static_cast<int>(i), start, end);
    }
    intervals.EndAddTimeIntervalData();
    const int index = intervals.GetCurrentVaildTimeIntervalDataIndex(recheck);
    return index >= 0 ? list[index] : nullptr;
}
