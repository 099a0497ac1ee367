/*
 * Drives the sweep window from the play page and checks that the game and the server agree on what
 * was collected. The fixture writes the same cleared stages and finished sweeps to both sides,
 * then opens the window, so the cases start from matching state. They tap through the journey,
 * wait for the result window where a claim is made, and then read the window, the game's managers
 * and the server's record. The tasks' counts have to be read before a claim, because the checks
 * compare them with the counts after it.
 */
#include <doctest/doctest.h>

#include <set>

#include "backend/ledger/TaskKinds.h"
#include "data/tasks/DailyTaskType.h"
#include "data/tasks/NoviceTaskData.h"
#include "data/tasks/RecurringTask.h"
#include "engine/ui/text/Text.h"
#include "game/modes/sweep/SweepData.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/state/battle/Sweeps.h"
#include "game/sync/TaskBook.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/client/LedgerCheck.h"
#include "support/client/ServedRequests.h"
#include "ui/modes/sweep/UI_MopUp.h"
#include "ui/modes/sweep/UI_Sweep_Over.h"
#include "whole/ui/menu/play/PlayPageFixture.h"
#include "whole/ui/modes/SweepServer.h"

namespace {

int Stages() {
    return static_cast<int>(Running<StageCatalogue>().GetAllStageData().size());
}

/// A player who has cleared `cleared` stages, with finished sweeps of these, on the server and in the game.
struct MopUpFixture : PlayPageFixture {
    // A finished sweep's position in the list is its plane's index and its value is its level, so
    // {0, 1, 2} puts planes 0, 1 and 2 on levels 0, 1 and 2.
    MopUpFixture(int cleared, std::vector<int> finished) {
        // One reading of the clock serves both sides, so the server and the game hold the same
        // start for each sweep.
        const int64_t now = Calendar::GetTimeStamp(false);
        OnServer([&](backend::Ledger&, PlaneTcp::Person& record) {
            record.mutable_stage()->set_chapter(static_cast<uint32_t>(cleared));
            for (size_t i = 0; i < finished.size(); ++i) {
                AllSweepData& sweep = *record.add_allsweepdata();
                sweep.set_useplaneindex(static_cast<uint32_t>(i));
                // Started 4000 back with a length of 3600, the sweep is 400 past its end and can
                // be collected at once.
                sweep.set_startsweeptime(static_cast<uint64_t>(now - 4000));
                sweep.set_sweeptotaltime(3600);
                sweep.set_sweeptype(5);
                sweep.set_currentlevel(static_cast<uint32_t>(finished[i]));
            }
        });
        Running<PlayerProgress>().mAchieveStage_ = cleared;
        for (size_t i = 0; i < finished.size(); ++i) {
            auto sweep = std::make_shared<SweepData>();
            sweep->Init(static_cast<int>(i), now - 4000, 3600, SweepType::ST_MainTrace, finished[i]);
            Running<Sweeps>().AddSweepData(finished[i] + SweepData::kFirstStageKey, sweep);
        }
        // The page is opened only now, when both sides hold the progress and the sweeps that it is
        // to show.
        OpenPage(true);
        game.Tap("Btn_MopUp");
        game.WaitFor(UI_MopUp::kName);
        window = UI_Manager::Find<UI_MopUp>();
        REQUIRE(window);
        game.RunSeconds(1);
    }

    // False stands for a closed window, a missing node and an inactive one alike, so a misspelt
    // name also reads as not shown.
    bool Shown(std::string_view name) const {
        const Handle<Node> node = window ? window->GetNode().FindDescendant(name) : Handle<Node>();
        return node && node->IsActive();
    }

    Handle<UI_MopUp> window;
};

// Null when the task is not listed or its entry is empty. The pointer is borrowed from the task
// book, and the caller must not delete it.
const RecurringTask* DailyTask(DailyTaskType type) {
    const auto* task = Running<TaskBook>().GetDailyTaskDic().TryGet(type);
    return task && *task ? task->get() : nullptr;
}

}  // namespace

TEST_CASE(
    "with every stage cleared every sweep list opens unmasked, and three finished sweeps are collected at once, "
    "once for two taps") {
    MopUpFixture menu(43, {0, 1, 2});
    Journey& game = menu.game;
    // The figures below rest on a catalogue of 43 stages: 43 cleared reaches the last bound, 43,
    // as well as 15 and 29.
    REQUIRE(Stages() == 43);
    Running<TaskBook>().IsOpenNoviceTaskActivity(true);
    CHECK(menu.window->LockedDifficulty() == StageDifficulty::eHell);
    CHECK(menu.window->UnlockIndex() == std::vector<int>{15, 29, 43});
    for (const char* tab : {"Btn_StageHard", "Btn_StageHell", "Btn_StageSimple"}) {
        CAPTURE(tab);
        game.Tap(Format("UI_MopUp/{0}", tab));
        game.RunSeconds(0.5);
        CHECK_FALSE(menu.Shown("Bg_LockLevel_Mask"));
    }
    CHECK(menu.window->FinishedCount(StageDifficulty::eSimple) == 3);
    CHECK(game.Read("UI_MopUp/Text_TMP_Simple") == "3");
    // Levels 0 to 2 all lie below the first bound, 15, so the hard tab has nothing to announce.
    CHECK_FALSE(menu.Shown("Mark_HintNum_StageHard"));

    // -1 marks a week without this task, and the check after the claim is then skipped.
    const int weekly = [] {
        const auto* task = Running<TaskBook>().GetWeekTaskData().TryGet(DailyTaskType::ePlayNormalGame);
        return task && *task ? (*task)->mAchiveCount_ : -1;
    }();
    const RecurringTask* dailyTask = DailyTask(DailyTaskType::ePlayNormalGame);
    const int daily = dailyTask ? dailyTask->mAchiveCount_ : 0;
    const auto& novice = Running<TaskBook>().GetAllCompleteCountBySevenDayTaskType();
    const int sweeps = novice.TryGet(NoviceSevenDayTaskType::NST_eSweepTimes)
                           ? *novice.TryGet(NoviceSevenDayTaskType::NST_eSweepTimes)
                           : 0;
    // Set up before the taps, so that the claim they send is counted.
    const ServedRequests claims(PlaneTcp::GetAllMainTraceSweepRewards);
    // Both taps fall in one frame, so the second comes before a later frame could react to the
    // first.
    game.TapTwiceInOneFrame("UI_MopUp/Btn_ClaimAll_MopUp");
    game.WaitFor(UI_Sweep_Over::kName);
    const auto result = UI_Manager::Find<UI_Sweep_Over>();
    REQUIRE(result);
    game.Step();
    CHECK(result->GetNode().FindDescendant("Text_Sweep_MopUp")->IsActive());
    // The day's task counts no further than its goal.
    if (dailyTask) CHECK(dailyTask->mAchiveCount_ == std::min(daily + 3, dailyTask->mGoalCount_));
    if (weekly >= 0) {
        const auto* task = Running<TaskBook>().GetWeekTaskData().TryGet(DailyTaskType::ePlayNormalGame);
        CHECK((*task)->mAchiveCount_ == weekly + 3);
    }
    // Three sweeps taken together add one here, while the battle tasks above rise by three.
    CHECK(*novice.TryGet(NoviceSevenDayTaskType::NST_eSweepTimes) == sweeps + 1);
    CHECK(Running<Sweeps>().GetSweepDataCount() == 0);
    CHECK(SweepsOnServer().empty());
    // A result window that has already closed counts as done, and the handle is tested first so
    // that it is not used once empty.
    REQUIRE(game.RunUntil([&] { return !result || result->CanQuit(); }, 20));
    CHECK_FALSE(menu.Shown("Btn_ClaimAll_MopUp"));
    CHECK(claims.Count() == 1);

    // The server counted the three battles and the one collection.
    backend::Database db(ServerStore());
    const std::string uuid = PlayerOnServer(db);
    const backend::Ledger ledger(db, uuid, Engine::Current().Options().clock->UtcMillis());
    CHECK(ledger.Counter("ever.task.13") >= 3);
    CHECK(ledger.Counter(fmt::format("ever.task.{}", static_cast<int>(backend::TaskKind::eSweeps))) == 1);
}

TEST_CASE("in the middle of the hard stages the hard list is masked and the hell tab refuses") {
    MopUpFixture menu(20, {});
    Journey& game = menu.game;
    // 20 cleared stages pass the first bound, 15, but not the second, 29, so simple is the last
    // list fully open.
    CHECK(menu.window->LockedDifficulty() == StageDifficulty::eSimple);
    CHECK_FALSE(menu.Shown("Bg_LockLevel_Mask"));
    CHECK_FALSE(menu.Shown("Btn_ClaimAll_MopUp"));
    game.Tap("UI_MopUp/Btn_StageHard");
    game.RunSeconds(0.5);
    CHECK(menu.window->ShownDifficulty() == StageDifficulty::eHard);
    CHECK(menu.Shown("Bg_LockLevel_Mask"));
    // The mask names the bound still to be reached, 29.
    CHECK(game.Read("UI_MopUp/Text_LockLevel").find("29") != std::string::npos);
    game.Tap("UI_MopUp/Btn_StageHell");
    game.RunSeconds(0.5);
    CHECK(game.IsOpen("UI_Tips_Common"));
    // The refused tap must leave the hard list in place, with its own bound still in the text.
    CHECK(menu.window->ShownDifficulty() == StageDifficulty::eHard);
    CHECK(game.Read("UI_MopUp/Text_LockLevel").find("29") != std::string::npos);
}

TEST_CASE("a finished sweep's row collects it once for two taps, here and on the server") {
    MopUpFixture menu(43, {0});
    Journey& game = menu.game;
    const ServedRequests claims(PlaneTcp::GetSweepReward);
    game.TapTwiceInOneFrame("UI_MopUp/Btn_Claim");
    game.WaitFor(UI_Sweep_Over::kName);
    const auto result = UI_Manager::Find<UI_Sweep_Over>();
    REQUIRE(game.RunUntil([&] { return !result || result->CanQuit(); }, 20));
    // The extra second gives a second claim time to reach the server before the count is read.
    game.RunSeconds(1);
    CHECK(claims.Count() == 1);
    CHECK(Running<Sweeps>().GetSweepDataCount() == 0);
    CHECK(SweepsOnServer().empty());
    CHECK(CheckLedgerMirrorsGame().empty());
}

TEST_CASE("the sweep list draws every stage's name at one size, the longest name's") {
    MopUpFixture menu(43, {});
    std::set<float> sizes;
    for (int row = 0; row < 6; ++row) {
        const Handle<Node> cell = menu.window->GetNode().FindDescendant(Format("Cell_{0}", row));
        // Rows that are absent or inactive are passed over, since only drawn names matter.
        if (!cell || !cell->IsActive()) continue;
        const auto name = cell->FindDescendant("Text_Name")->GetComponent<Text>();
        REQUIRE(name);
        CAPTURE(name->GetText());
        CHECK_FALSE(name->Overflows());
        sizes.insert(name->Layout().fontSize);
    }
    // The set keeps distinct sizes, so one entry means that all the names read share a size. It
    // would be empty, and the check would fail, if no row were shown.
    CHECK(sizes.size() == 1);
}
