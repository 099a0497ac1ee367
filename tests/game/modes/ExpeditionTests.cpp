/*
 * Exercises the expedition's map and the run that is played on it. The map cases create cells by
 * rule, pass them and read back which ones are open. The run case sends revives and finished
 * difficulties through a server message and the archive, then lets an activity reset them. What
 * one step leaves in the shared objects is the input of the next.
 */
#include <doctest/doctest.h>

#include <set>

#include "data/expedition/ExpeditionModeData.h"
#include "game/modes/expedition/ExpeditionMap.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "save/files/ArchiveData.h"
#include "support/game/ExpeditionCells.h"
#include "support/game/NewPlayer.h"
#include "tables/Activity.h"

namespace {

using Places = ExpeditionPlaces;

}  // namespace

TEST_CASE("every expedition map has the same events, and starts at the top of its middle") {
    NewPlayer game;
    ExpeditionMap& map = Manager<ExpeditionMap>();
    for (int attempt = 0; attempt < 50; ++attempt) {
        map.mExpeditionModeDataArrayList_.clear();
        map.CreateExpeditionModeDataArrayByRule();
        // Creating twice checks that the second map replaces the first: added together, the 44
        // cells counted below would be 88.
        map.CreateExpeditionModeDataArrayByRule();
        std::vector<int> events(8);
        for (const auto& column : map.mExpeditionModeDataArrayList_) {
            for (const auto& cell : column) ++events.at(static_cast<int>(cell->mExpeditionEventType_));
        }
        REQUIRE(events == std::vector{35, 1, 1, 2, 2, 1, 0, 2});
        REQUIRE(OpenExpeditionCells() == Places{{2, 9}});
        REQUIRE(map.GetExpeditionDataByPos(2, 9)->mExpeditionEventType_ == ExpeditionEventType::eNormalBattle);
    }
}

TEST_CASE("passing a cell opens only its neighbours towards the boss, and that survives the archive") {
    NewPlayer game;
    ArchiveData archive("unsaved");
    ExpeditionMap& map = Manager<ExpeditionMap>();
    map.CreateExpeditionModeDataArrayByRule();
    // Column, row, and the cells that passing it must open. Rows count down towards the end at (2,
    // 0). In row 0 the way runs sideways to the middle, as from (4, 0) to (3, 0), and (2, 0)
    // itself opens nothing.
    const std::vector<std::tuple<int, int, Places>> cases{{2, 9, {{1, 8}, {2, 8}, {3, 8}}},
                                                          {1, 4, {{0, 3}, {1, 3}, {2, 4}}},
                                                          {3, 4, {{2, 4}, {3, 3}, {4, 3}}},
                                                          {0, 3, {{0, 2}, {1, 3}}},
                                                          {4, 0, {{3, 0}}},
                                                          {1, 0, {{2, 0}}},
                                                          {2, 0, {}}};
    for (const auto& [column, row, open] : cases) {
        // The cell has to come from the map as it was last loaded, and must be set before the
        // pass, which works from it.
        map.mCurrentExpeditionModeData_ = map.GetExpeditionDataByPos(column, row);
        map.DoPassLevelLogicByExpeditionMode();
        map.SaveExpeditionModeData(&archive, false);
        map.LoadExpeditionModeData(&archive);
        // The lists must be equal, so cells opened in earlier rounds have to be closed again.
        CHECK(OpenExpeditionCells() == open);
    }
    CHECK(map.GetExpeditionDataByPos(2, 9)->mIsPass_);
    // Text that cannot be parsed leaves no map at all, rather than the previous one.
    archive._mExpeditionModeData = "[[";
    map.LoadExpeditionModeData(&archive);
    CHECK(map.mExpeditionModeDataArrayList_.empty());
}

TEST_CASE("an expedition goes to the server and the archive and back, until a new one begins") {
    NewPlayer game;
    ArchiveData archive("unsaved");
    ExpeditionRun& run = Manager<ExpeditionRun>();
    run.mReviveCount_ = 2;
    // Too large for 32 bits, so a narrowing on the way would change it.
    run.mReviveTime_ = 5'000'000'000;
    run.mExpeditionStartTime_ = 100;
    run.mdiffDifficultDic_ = {{0, true}, {1, true}, {2, true}};
    PlaneTcp::Person person;
    run.GenerateSyncExpeditionBattleDataTcp(person);
    // Two fresh objects: served can know the values only from the message, stored only from the
    // archive.
    ExpeditionRun served, stored;
    served.CheckExpeditionBattleDataTcp(person);
    served.SaveExpeditionModeReviveState(&archive, false);
    stored.LoadExpeditionModeReviveState(&archive);
    // The quoted 7 is not a number, so this load must leave the count, the time and the
    // difficulties of the one before.
    archive._mExpeditionModeReviveState_ = R"({"ReviveCount":"7"})";
    stored.LoadExpeditionModeReviveState(&archive);
    CHECK(stored.mReviveCount_ == 2);
    CHECK(stored.mReviveTime_ == run.mReviveTime_);
    CHECK(stored.IsCompleteAllExpedition());

    Activity activity;
    activity.set_activityid(ExpeditionRun::YuanzhenAcID);
    activity.set_starttime(100);
    // The start equals the run's own 100, so this is the same expedition and nothing is cleared.
    run.CheckExpeditionActivityReset(&activity, false);
    CHECK(run.mReviveCount_ == 2);
    // Clears the revives even without an activity, but keeps the finished difficulties; those go
    // when the start changes from 100 to 200 below.
    run.CheckExpeditionActivityReset(nullptr, true);
    CHECK(run.mReviveCount_ == 0);
    CHECK(run.IsCompleteAllExpedition());
    activity.set_starttime(200);
    run.CheckExpeditionActivityReset(&activity, false);
    CHECK_FALSE(run.IsCompleteAllExpedition());
}
