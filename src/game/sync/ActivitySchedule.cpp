/*
 * Turns the server's activity list into the cleaned one in Mailbox, and answers lookups and
 * red-dot questions from it. CheckActivities moves the times, marks what is to go, sorts the rest
 * by start and stores it. It then rebuilds the entry counts from the stored list, refreshes the
 * windows and registers a refresh for the earliest end. Dismissed dots are kept by kind, in a list
 * that is saved with the archive.
 */
#include "game/sync/ActivitySchedule.h"

#include <algorithm>

#include "data/Tables.h"
#include "engine/core/runtime/Engine.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/map/BattleMaps.h"
#include "game/modes/WorldBossWeek.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/payments/MonthCards.h"
#include "game/session/Calendar.h"
#include "game/session/ServerRequests.h"
#include "game/sync/ActivityEntries.h"
#include "game/sync/LoginNotes.h"
#include "game/sync/Mailbox.h"
#include "game/sync/Rankings.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "protocol/common/Activities.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/account/OtherInfoSections.h"
#include "tables/Activity.h"

namespace {

constexpr int64_t kLastDayMillis = 86'400'000;
constexpr uint32_t kAbsoluteTimes = 1;

// Reads a leading number, so "12a" gives 12. Text without one, or a number too large for an int,
// gives 0 instead of an exception.
int ReadInt(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        return 0;
    }
}

// The index is taken from each list, but the conversion data is requested only when the week
// differs from the known one. A failed answer changes nothing.
void CheckWorldBoss(const Activity& activity) {
    Manager<BattleMaps>().SwitchWorldBossIndex = ReadInt(activity.extendstr());
    const int week = static_cast<int>(activity.weekindex());
    if (Manager<WorldBossWeek>().mTempWeekIndex_ == week) return;
    Server().GetWorldBossConversionData([week](bool success, const std::vector<unsigned int>& counts) {
        if (!success) return;
        Manager<WorldBossWeek>().GetTempWeekIndex(week);
        // The world boss's ranking is kept under index 5.
        Running<Rankings>().RemoveRankScoreDicByIndex(5);
        Manager<WorldBossWeek>().SetWorldBossConversionData(counts);
    });
}

}  // namespace

// Keeps the clock reading and changes the instant. With Pacific at UTC-8 and the device at UTC+1,
// 16:00 UTC reads 08:00 in Pacific time and becomes 07:00 UTC, when the device shows 08:00. The
// milliseconds are split off and put back unchanged.
uint64_t ActivitySchedule::TimestampToLocalTimestamp(uint64_t millis) {
    static const TimeZone pacific = TimeZone::Named("America/Los_Angeles");
    const int64_t seconds = static_cast<int64_t>(millis / 1000);
    const int64_t wallClock = pacific.ToLocal(seconds);
    const int64_t moved = Engine::Current().GetTimeZone().ToUtc(wallClock);
    return static_cast<uint64_t>(moved) * 1000 + millis % 1000;
}

const SharedList<Activity>& ActivitySchedule::Activities() const {
    return Running<Mailbox>().mActivities_;
}

// The list is a copy but its records are shared, and their times are moved in place. A record must
// therefore pass through here once only, or its times would be moved twice.
void ActivitySchedule::CheckActivities(SharedList<Activity> activities) {
    MonthCards& cards = Manager<MonthCards>();
    // The card states are noted before the new list takes effect, so that they can be compared
    // afterwards.
    cards.mIsSuperMonthCardBeforeActivitesUpdate = cards.IsSuperMonthCard();
    cards.mIsHonorCardBeforeActivitesUpdate = cards.IsHonorCardVip() || cards.IsHonorCardVipForever();
    SharedList<Activity>& kept = Running<Mailbox>().mActivities_;
    const uint64_t now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    const int rows = RowCount(tables::Activity::kTable);

    // By kind, the one that stays of those that run or are to come.
    OrderedMap<uint32_t, size_t> firstOfKind;
    std::vector<bool> drop(activities.size(), false);
    for (size_t i = 0; i < activities.size(); ++i) {
        Activity& activity = *activities[i];
        // The id is unsigned; a value beyond the int range turns negative in the cast and is
        // caught by the first test.
        if (static_cast<int32_t>(activity.activityid()) < 0 || static_cast<int>(activity.activityid()) >= rows) {
            drop[i] = true;
            continue;
        }
        if (activity.distributetype() != kAbsoluteTimes) {
            activity.set_starttime(TimestampToLocalTimestamp(activity.starttime()));
            activity.set_endtime(TimestampToLocalTimestamp(activity.endtime()));
        }
        // Must follow the move above, since the moved end decides. An activity that ends exactly
        // now is already over.
        if (activity.endtime() <= now) {
            drop[i] = true;
            continue;
        }
        // The earliest start wins within a kind. With starts 100, 50 and 70, the second replaces
        // the first and the third is dropped. If two starts are equal, the one further down the
        // list stays.
        size_t* earlier = firstOfKind.TryGet(activity.activityid());
        if (!earlier) {
            firstOfKind[activity.activityid()] = i;
            if (activity.isclearrank()) Running<Rankings>().RemoveRankScoreDicByIndex(activity.activityid());
        } else if (activities[*earlier]->starttime() < activity.starttime()) {
            drop[i] = true;
        } else {
            drop[*earlier] = true;
            *earlier = i;
        }
    }
    // Dropping by flag until here keeps the positions in firstOfKind valid during the loop.
    SharedList<Activity> cleaned;
    for (size_t i = 0; i < activities.size(); ++i) {
        if (!drop[i]) cleaned.push_back(activities[i]);
    }
    for (const auto& activity : cleaned) {
        if (activity->activityid() == kWorldBossActivity) CheckWorldBoss(*activity);
        Log::Info("jx Activities {}", activity->ShortDebugString());
        Manager<ExpeditionRun>().CheckExpeditionActivityReset(activity.get(), false);
    }
    // Lookups return the first match, so this order makes them prefer the earliest start. Equal
    // starts keep the order of the list.
    std::ranges::stable_sort(cleaned, {}, [](const auto& activity) { return activity->starttime(); });
    kept = std::move(cleaned);

    // Reads the list from Mailbox, so it has to come after the move into `kept`.
    Running<ActivityEntryGrants>().CheckResetActivityEnterTimes();
    UI_Manager::Refresh("CheckExpeditionData");
    if (!kept.empty()) {
        // The list is sorted by start, so the earliest end has to be searched for.
        const auto first = std::ranges::min(kept, {}, [](const auto& activity) { return activity->endtime(); });
        RegisterRefreshAt("ActivityData", first->endtime(), "activity");
    }
    UI_Manager::Refresh("RefreshActivities");
}

std::shared_ptr<Activity> ActivitySchedule::GetActivityByAcID(uint32_t index) const {
    for (const auto& activity : Activities()) {
        if (activity && activity->activityid() == index) return activity;
    }
    return nullptr;
}

// A negative index becomes a huge id, which no kept activity has, so the answer is null.
std::shared_ptr<Activity> ActivitySchedule::GetActivityByActivityIndex(int index) const {
    return GetActivityByAcID(static_cast<uint32_t>(index));
}

// The order of the activities decides, not that of `indexes`: of several kinds that match, the one
// that starts first is returned.
std::shared_ptr<Activity> ActivitySchedule::GetActivityByActivityIndexes(const std::vector<int>& indexes) const {
    for (const auto& activity : Activities()) {
        if (activity && std::ranges::count(indexes, static_cast<int>(activity->activityid())) > 0) return activity;
    }
    return nullptr;
}

// The PvP dot follows its own flag and ignores the dismissed list. The world boss shows no dot in
// its last 24 hours, dismissed or not. The signed cast keeps an end time below one day from
// wrapping round in the subtraction.
bool ActivitySchedule::CheckIsShowActivityMark(const Activity& activity) const {
    const int index = static_cast<int>(activity.activityid());
    if (index == kPvpActivity) return *IsShowActivityPvpMark;
    if (index == kWorldBossActivity &&
        static_cast<int64_t>(activity.endtime()) - kLastDayMillis < Calendar::GetTimeStamp(true)) {
        return false;
    }
    return std::ranges::count(Running<Mailbox>().mActivityMarkIdList, index) == 0;
}

// The archive is saved only when a kind is dismissed for the first time, while the refresh runs on
// each call that asks for it.
void ActivitySchedule::SetUnShowActivityMark(int index, bool callrefresh) {
    auto& dismissed = Running<Mailbox>().mActivityMarkIdList;
    if (std::ranges::count(dismissed, index) == 0) {
        dismissed.push_back(index);
        OtherInfoSections::SaveOtherInfo(CurrentArchive(), true);
    }
    if (callrefresh) UI_Manager::Refresh("RefreshActivityUnlockHint");
}
