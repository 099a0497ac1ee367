/*
 * Entry and purchase counts of activities are read, spent and raised, and compared in two places:
 * the Activity message itself and the status list held by DailyAllowances. Reading a count through
 * ActivityEntries adds an entry to that list when the activity has none yet, and later calls find
 * it again by its id. ActivityEntryGrants then works on the whole list, rebuilding it from the
 * Mailbox or raising its counts.
 */
#include <doctest/doctest.h>

#include "game/sync/ActivityEntries.h"
#include "game/sync/DailyAllowances.h"
#include "game/sync/Mailbox.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "support/game/NewPlayer.h"

namespace {

// The remaining counts start equal to their maximums, as for an activity nobody has entered. Every
// activity gets the same activityid, so the text id is what tells them apart.
std::shared_ptr<Activity> Listed(std::string id, uint32_t free, uint32_t bought) {
    auto activity = std::make_shared<Activity>();
    activity->set_id(std::move(id));
    activity->set_activityid(3);
    activity->set_maxnumber(free);
    activity->set_remainnumber(free);
    activity->set_maxbuynumber(bought);
    activity->set_remainbuynumber(bought);
    return activity;
}

// Looks the status up afresh on each call, since the cases replace the object. It must not be
// called while the pointer is null.
const ActivityLevelStatus& Status() {
    return *Manager<DailyAllowances>().mActivityLevelStatus;
}

}  // namespace

TEST_CASE("entries left are counted from the activity's allowance, once for each activity") {
    NewPlayer game;
    ActivityEntries& entries = Manager<ActivityEntries>();
    Activity zone = *Listed("17", 3, 2);
    // Without a status object the count reads 0, although the activity itself offers 3, and
    // consuming is refused.
    Manager<DailyAllowances>().mActivityLevelStatus = nullptr;
    CHECK(entries.GetActivityRemainingEnterTime(zone) == 0);
    CHECK_FALSE(entries.ConsumeActivityEnterTime(zone, 1));

    Manager<DailyAllowances>().mActivityLevelStatus = std::make_shared<ActivityLevelStatus>();
    CHECK(entries.GetActivityRemainingEnterTime(zone) == 3);
    CHECK(entries.GetActivityRemainingBuyEnterTime(zone) == 2);
    // Two different getters ran, but the entry made for the first also served the second.
    CHECK(Status().infos_size() == 1);
    CHECK(Status().infos(0).id() == "17");

    CHECK(entries.ConsumeActivityEnterTime(zone, 1));
    CHECK(entries.GetActivityRemainingEnterTime(zone) == 2);
    CHECK(zone.remainnumber() == 2);
    CHECK(entries.ConsumeActivityEnterTime(zone, 5));  // more than are left stops at none, not at four billion
    CHECK(entries.GetActivityRemainingEnterTime(zone) == 0);

    CHECK(entries.ConsumeActivityBuyRemainingTime(zone, 3));  // the server's count, whatever was held
    CHECK(entries.GetActivityRemainingBuyEnterTime(zone) == 3);
    CHECK(entries.SetActivityRemainingEnterTime(zone, 4));
    CHECK(zone.remainnumber() == 4);
    CHECK(Status().infos_size() == 1);
}

TEST_CASE("a new list rebuilds the entries in its order, and cards raise every count") {
    NewPlayer game;
    Running<Mailbox>().mActivities_ = {Listed("5", 1, 1), Listed("8", 2, 0)};
    Manager<DailyAllowances>().mActivityLevelStatus = std::make_shared<ActivityLevelStatus>();
    Manager<DailyAllowances>().mActivityLevelStatus->set_lastresetactivitytimestamp(77);
    Activity gone = *Listed("99", 1, 1);
    // This read is made for its side effect: it puts 99, which the Mailbox does not list, into the
    // status so that the rebuild has something to drop.
    Manager<ActivityEntries>().GetActivityRemainingEnterTime(gone);

    ActivityEntryGrants& grants = Running<ActivityEntryGrants>();
    grants.CheckResetActivityEnterTimes();
    REQUIRE(Status().infos_size() == 2);
    CHECK(Status().infos(0).id() == "5");
    CHECK(Status().infos(1).id() == "8");
    CHECK(Status().infos(1).remainnumber() == 2);
    // The rebuild replaces the entries but keeps the reset time of the status.
    CHECK(Status().lastresetactivitytimestamp() == 77);

    // Adds 99 again, this time behind 5 and 8, which is why it is found at position 2 below.
    Manager<ActivityEntries>().GetActivityRemainingEnterTime(gone);
    grants.AddActivityBuyTimes(1);
    grants.AddActivityPlayTimes(2);
    const auto& expedition = *Running<Mailbox>().mActivities_.back();
    // Activity 8 started with 2 entries and 0 purchases, so the grants of 2 and 1 make 4 and 1, in
    // the maximum as well as in the remainder.
    CHECK(expedition.maxbuynumber() == 1);
    CHECK(expedition.remainbuynumber() == 1);
    CHECK(expedition.maxnumber() == 4);
    CHECK(expedition.remainnumber() == 4);
    CHECK(Status().infos(2).remainbuynumber() == 2);  // an activity no longer listed is raised as well
    CHECK(Status().infos(2).remainnumber() == 3);
}
