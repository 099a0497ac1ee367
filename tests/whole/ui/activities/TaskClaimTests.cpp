#include <doctest/doctest.h>

#include "backend/ledger/Ledger.h"
#include "data/tasks/RecurringTask.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/DailyActivity.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/client/LedgerCheck.h"
#include "support/client/ServedRequests.h"
#include "ui/activities/tasks/TaskItemSAComponents.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/menu/play/PlayPageFixture.h"

TEST_CASE_FIXTURE(PlayPageFixture,
                  "the day's login task, claimed twice in one frame, is sent once and its points booked once on both "
                  "sides") {
    const auto pointsOnServer = [] {
        int64_t points = 0;
        InHangar::OnServer([&](backend::Ledger& ledger) { points = ledger.Counter("day.dailyTask.points"); });
        return points;
    };
    const int64_t before = pointsOnServer();
    OpenPage(true);
    game.Tap("Btn_Task");
    game.WaitFor("UI_Task_Popup");
    game.RunSeconds(1);
    // The login task is done by now, and its row offers the claim.
    const auto rows = Journey::FindAll("UI_Task_Popup/Btn_Claim");
    REQUIRE_FALSE(rows.empty());
    Handle<DailyTaskItemSAComponent> row;
    for (Handle<Node> up = rows.front(); up && !row; up = up->Parent())
        row = up->GetComponent<DailyTaskItemSAComponent>();
    REQUIRE(row);
    const int exp = row->TaskData()->mExp_;
    REQUIRE(exp > 0);
    const ServedRequests claims(PlaneTcp::DealDailyTask);
    game.TapTwiceInOneFrame("UI_Task_Popup/Btn_Claim");
    REQUIRE(game.RunUntil([&] { return Manager<DailyActivity>().mDailyTaskActiveValue > 0; }, 10));
    game.RunSeconds(1);
    CHECK(claims.Count() == 1);
    CHECK(pointsOnServer() == before + exp);
    CHECK(Manager<DailyActivity>().mDailyTaskActiveValue == pointsOnServer());
}

TEST_CASE_FIXTURE(PlayPageFixture,
                  "a chapter award reached, claimed twice in one frame, is sent once and granted once on both sides") {
    InHangar::ReachStage(12);
    UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_Task_Achievement");
    game.WaitFor("UI_Task_Achievement");
    game.RunSeconds(1);
    const ServedRequests older(PlaneTcp::DealChapterProgress);
    const ServedRequests newer(PlaneTcp::DealChapterProgressNew);
    game.ClaimTwiceInOneFrame("UI_Task_Achievement/Btn_Claim");
    CHECK(older.Count() + newer.Count() == 1);
    UI_Manager::GetInstance()->RemoveWindowByName("UI_GotItem", true);
    game.RunSeconds(1);
    CHECK(older.Count() + newer.Count() == 1);
    CHECK(CheckLedgerMirrorsGame().empty());
}

TEST_CASE_FIXTURE(PlayPageFixture,
                  "a first week's task done, claimed twice in one frame, is sent once and granted once on both sides") {
    UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_Novice7Days");
    game.WaitFor("UI_Novice7Days");
    game.RunSeconds(1);
    const ServedRequests claims(PlaneTcp::GetNoviceTaskReward);
    game.ClaimTwiceInOneFrame("UI_Novice7Days/Btn_Claim");
    CHECK(claims.Count() == 1);
    UI_Manager::GetInstance()->RemoveWindowByName("UI_GotItem", true);
    game.RunSeconds(1);
    CHECK(claims.Count() == 1);
    CHECK(CheckLedgerMirrorsGame().empty());
}
