/*
 * Sorts the stored windows into running, upcoming and ended in one pass, then answers with the
 * best of them in that order. Both ends of a window count as running.
 */
#include "game/sync/TimeIntervals.h"

#include <optional>

#include "engine/core/runtime/Engine.h"
#include "game/session/Calendar.h"

namespace {

constexpr int64_t kDaySeconds = 86400;

/// Days since 1970 of the local date, in the time zone of the engine.
int64_t LocalDay(uint64_t utcMillis) {
    const int64_t local = Engine::Current().GetTimeZone().ToLocal(static_cast<int64_t>(utcMillis / 1000));
    // Rounds down before 1970 too: -1 second gives -86400 / 86400 = -1, where plain division would
    // give day 0.
    return local >= 0 ? local / kDaySeconds : (local - kDaySeconds + 1) / kDaySeconds;
}

}  // namespace

int TimeIntervals::GetCurrentVaildTimeIntervalDataIndex(uint64_t& registerRefreshTime) const {
    const uint64_t now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    registerRefreshTime = 0;
    if (mTimeIntervalDataList_.empty()) return -1;

    std::optional<TimeIntervalData> running, next, last;
    for (const TimeIntervalData& window : mTimeIntervalDataList_) {
        if (window.mStartTime <= now && now <= window.mEndTime) {
            if (!running || window.mEndTime >= running->mEndTime) running = window;
        } else if (now < window.mStartTime) {
            if (!next || next->mStartTime >= window.mStartTime) next = window;
        } else if (window.mEndTime < now) {
            if (!last || window.mEndTime > last->mEndTime) last = window;
        }
    }
    if (running) {
        registerRefreshTime = running->mEndTime;
        return running->mIndex;
    }
    if (next) {
        registerRefreshTime = next->mStartTime;
        // Whole calendar days count, not hours: from day 100 a window opening on day 104 is chosen
        // and one on day 105 is not, though its start is still handed back.
        if (LocalDay(next->mStartTime) - LocalDay(now) <= kAnnounceDays) return next->mIndex;
    }
    return last ? last->mIndex : -1;
}
