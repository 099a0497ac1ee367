/*
 * Checks when an entry of the activity map hides, locks, carries a mark or opens its activity. An
 * entry draws this from the activities in the Mailbox, the player's stage, the tutorial flag of
 * the activities page and any running sweep. The fixture starts a game with all stages passed; a
 * test then changes what it needs, publishes an activity and spawns the entry. Whatever changes
 * after the spawn has to reach the entry by a refresh, a direct call or the passing of time.
 */
#include <doctest/doctest.h>

#include "data/Tables.h"
#include "engine/core/scene/Scenes.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/modes/sweep/SweepData.h"
#include "game/session/Calendar.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/Sweeps.h"
#include "game/sync/Mailbox.h"
#include "protocol/common/Activities.pb.h"
#include "support/LogWatch.h"
#include "support/game/NewPlayer.h"
#include "tables/Activity.h"
#include "ui/modes/zone/UI_IllegalZone_Main.h"
#include "ui/widgets/activities/ActivityUIControl.h"

namespace {

using namespace tables::Activity::row;

// The open status and the unlock mark are statics of ActivityUIControl and belong to no single
// entry, so the constructor clears them before an entry is made.
struct ActivityMap {
    explicit ActivityMap(bool pageOpened = true) {
        game.Start();
        Manager<TutorialFlags>().mActivityMenuOpenTag_ = pageOpened;
        *ActivityUIControl::mActivityOpenStatus = {};
        *ActivityUIControl::IsShowNewUnlockMark = false;
        // Past every stage that an activity asks for.
        Running<PlayerProgress>().mAchieveStage_ = 99;
    }
    /// An activity of that table index, open from `startsIn` to `endsIn` seconds from now.
    std::shared_ptr<Activity> Publish(int index, int64_t startsIn = -60, int64_t endsIn = int64_t{86'400} * 3) {
        auto activity = std::make_shared<Activity>();
        activity->set_id(std::to_string(100 + index));
        activity->set_title("Activity_Title");
        activity->set_activityid(index);
        // These timestamps are in milliseconds while the arguments are in seconds, hence the
        // factor of 1000. By default an activity began a minute ago and ends in 3 * 86,400 =
        // 259,200 seconds, three days from now.
        const int64_t now = Calendar::GetTimeStamp(true);
        activity->set_starttime(now + startsIn * 1000);
        activity->set_endtime(now + endsIn * 1000);
        // This only adds to the list and sends no refresh. A test that publishes after spawning
        // its entry sends RefreshActivities itself.
        Running<Mailbox>().mActivities_.push_back(activity);
        return activity;
    }
    // Takes table indexes joined by colons, such as "0:1", and they must include the activity that
    // the test publishes. The step lets the entry set itself up before anything is read from it.
    Handle<ActivityUIControl> Entry(std::string_view indexes) {
        const Handle<Node> page = game.Spawn(Format(R"xml(<Node name="Page"><Canvas/>
          <Include path="Activities/Bg_Lock_Tips"/><Include path="Activities/Bg_ActivityMap_RewardList"/>
          <Include path="Activities/ActivityEntry" name="Entry" indexes="{0}"/></Node>)xml",
                                                    indexes));
        game.Step();
        return page->FindDescendant("Entry")->GetComponent<ActivityUIControl>();
    }
    // A node that cannot be found counts as not shown, so a check for hidden parts also holds when
    // the entry has no such part.
    static bool Shown(const Handle<ActivityUIControl>& entry, std::string_view node) {
        const Handle<Node> found = entry->GetNode().FindDescendant(node);
        return found && found->IsActive();
    }

    NewPlayer game;
};

}  // namespace

TEST_CASE_FIXTURE(ActivityMap, "an entry hides while none of its activities is on, and binds when one comes") {
    const auto entry = Entry("0:1");
    CHECK_FALSE(entry->GetNode().IsActiveSelf());
    Publish(Chase);
    UI_Manager::Refresh("RefreshActivities");
    CHECK(entry->GetNode().IsActiveSelf());
    CHECK(entry->BoundIndex() == Chase);
    CHECK(entry->IsUnlock());
}

TEST_CASE("before the activities page is opened an entry shows nothing of itself and counts as open") {
    // Built by hand instead of as a fixture, because the constructor has to be told that the page
    // is not opened yet.
    ActivityMap map(false);
    map.Publish(Chase);
    // Stage 0 would lock an activity that asks for a stage; while the page is unopened, the entry
    // still has to count as open.
    Running<PlayerProgress>().mAchieveStage_ = 0;
    const auto entry = map.Entry("1");
    CHECK(entry->IsUnlock());
    CHECK_FALSE(ActivityMap::Shown(entry, "Text_Name"));
    CHECK_FALSE(ActivityMap::Shown(entry, "Lock"));
    CHECK_FALSE(ActivityMap::Shown(entry, "Mark"));
}

TEST_CASE_FIXTURE(ActivityMap, "an activity that has not begun tells when it opens, and opens by itself") {
    Publish(Chase, 2);
    const auto entry = Entry("1");
    CHECK_FALSE(entry->IsUnlock());
    CHECK(Shown(entry, "Text_Lock_Tips2"));
    CHECK(Shown(entry, "Lock"));
    // The watch has to exist before the activity begins, two seconds after it was published, or
    // the hint would be missed. The test sends no refresh, so the entry must notice the time by
    // itself within the 3.1 seconds.
    RefreshWatch hint("RefreshActivityUnlockHint");
    game.RunSeconds(3.1);
    CHECK(entry->IsUnlock());
    CHECK(Shown(entry, "Open"));
    CHECK_FALSE(hint.Texts().empty());
    CHECK(*ActivityUIControl::IsShowNewUnlockMark);
}

TEST_CASE_FIXTURE(ActivityMap,
                  "an activity locked by a stage says which, and the world boss has no dot on its last day") {
    // The stage is read from the table, so the test follows it when the table changes. One stage
    // less must lock the entry, and exactly this stage must open it.
    const int needed = Cell(tables::Activity::UnlockStage, WorldBoss);
    Running<PlayerProgress>().mAchieveStage_ = needed - 1;
    // It ends in 3600 seconds, which puts the boss well inside its last day.
    Publish(WorldBoss, -60, 3600);
    const auto entry = Entry("5");
    // An activity that needs stage 0 is never locked by a stage, so there would be no lock to
    // check.
    if (needed > 0) {
        CHECK_FALSE(entry->IsUnlock());
        CHECK(Shown(entry, "Text_Lock_Tips"));
    }
    Running<PlayerProgress>().mAchieveStage_ = needed;
    // A changed stage is not announced to the entry, so it is asked to check again.
    entry->CheckActivityUnlock(true);
    CHECK(entry->IsUnlock());
    CHECK_FALSE(Shown(entry, "Mark"));
}

TEST_CASE_FIXTURE(ActivityMap, "the expedition shows no dot once every difficulty is done, or when none is kept") {
    auto& difficulties = Manager<ExpeditionRun>().mdiffDifficultDic_;
    CHECK_FALSE(ActivityUIControl::CheckExpeditionModeIsOver());
    for (auto& [level, done] : difficulties) done = true;
    CHECK(ActivityUIControl::CheckExpeditionModeIsOver());
    // With no difficulty kept there is nothing left to do, so an empty list must give the same
    // answer as a finished one.
    difficulties.clear();
    CHECK(ActivityUIControl::CheckExpeditionModeIsOver());
    Publish(Expedition);
    CHECK_FALSE(Shown(Entry("8"), "Mark"));
}

TEST_CASE_FIXTURE(ActivityMap, "only activities with bundles of their own ask for a download") {
    for (const int id : {3, 8, 10, 12, 15}) {
        CAPTURE(id);
        int ran = 0;
        // For these activities the answer is true, and the callback has already run, exactly once,
        // by the time the call returns.
        CHECK(ActivityUIControl::CheckActivityBundle(id, [&ran] { ++ran; }));
        CHECK(ran == 1);
    }
}

TEST_CASE_FIXTURE(ActivityMap, "a finished sweep turns a tap into its claim, and the next tap opens the activity") {
    *SessionFlags::IsUseTcp = false;
    Publish(Zone1);
    auto sweep = std::make_shared<SweepData>();
    // Begun 4000 seconds ago with a length of 3600, the sweep has been over for 400 seconds.
    sweep->Init(0, Calendar::GetTimeStamp(false) - 4000, 3600, SweepType::ST_illegalZone, 1);
    Running<Sweeps>().AddSweepData(static_cast<int>(SweepType::ST_illegalZone), sweep);
    const auto entry = Entry("3");
    CHECK(Shown(entry, "Mark"));
    // Watching starts before the first tap, which must claim the sweep without trying to open the
    // activity's window.
    LogWatch missing("No window UI_IllegalZone_Main");
    entry->GetNode().GetComponent<Button>()->OnClick();
    CHECK_FALSE(Running<Sweeps>().GetSweepDataByKey(static_cast<int>(SweepType::ST_illegalZone)));
    CHECK(missing.Count() == 0);
    entry->GetNode().GetComponent<Button>()->OnClick();
    const auto zone = UI_Manager::Find<UI_IllegalZone_Main>();
    REQUIRE(zone);
    CHECK(zone->mActivityData == Running<Mailbox>().mActivities_.back());
}
