/*
 * Drives the claims of day, week and first-week tasks, chapter awards and activity chests through
 * the running menu, and checks that the server is asked the right number of times and the goods
 * come once. Most cases open a window on prepared state, start a request counter just before the
 * tap, then disturb the claim with a second tap, a vanished window, a lesson, a battle or a lost
 * answer. State that both sides hold, such as today's points, has to be set alike in the server's
 * ledger and in the game before the window opens, or the closing comparison of the two would
 * differ.
 */
#include <doctest/doctest.h>

#include <algorithm>

#include <fmt/format.h>

#include "backend/ledger/Ledger.h"
#include "data/items/ItemData.h"
#include "data/tasks/RecurringTask.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/pointer/Pointers.h"
#include "framework/tutorial/UI_TutorData.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/session/Calendar.h"
#include "game/session/DailyActivity.h"
#include "game/session/GuidePops.h"
#include "game/state/Storage.h"
#include "game/sync/TaskBook.h"
#include "game/sync/TimedOffers.h"
#include "game/tasks/TaskRules.h"
#include "net/NetHost.h"
#include "protocol/common/Draws.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/client/LedgerCheck.h"
#include "support/client/ServedRequests.h"
#include "tables/Item.h"
#include "ui/activities/tasks/TaskItemSAComponents.h"
#include "ui/activities/tasks/UI_Task_Popup.h"
#include "ui/menu/tasks/DailyActivityChest.h"
#include "ui/menu/tasks/Icon_ActivityChest_NoviceSAComponent.h"
#include "ui/menu/tasks/Icon_NewActivity_ChestSAComponent.h"
#include "ui/modes/ModeEntry.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/menu/play/LessonMeanwhile.h"
#include "whole/ui/menu/play/PlayPageFixture.h"

namespace {

// 60 * 60 * 1000, in the milliseconds that the lottery's start and end stamps are set with.
constexpr int64_t kHourMillis = 3'600'000;
constexpr int kWeaponMaterialRow = 0;
/// The epic treasure's ticket in the server's ledger: table * 10000 + row.
constexpr int64_t kLottoTicketKey = 11 * 10000 + 24;

/// The task window's first row that offers its claim.
Handle<DailyTaskItemSAComponent> FirstClaimableRow() {
    // The button itself carries no task, so the search starts at the first button found and climbs
    // its ancestors until one has the row component.
    const auto rows = Journey::FindAll("UI_Task_Popup/Btn_Claim");
    REQUIRE_FALSE(rows.empty());
    Handle<DailyTaskItemSAComponent> row;
    for (Handle<Node> up = rows.front(); up && !row; up = up->Parent())
        row = up->GetComponent<DailyTaskItemSAComponent>();
    // The climb ends with an empty handle when it runs past the root, and the case stops here
    // rather than at a later use of the row.
    REQUIRE(row);
    return row;
}

/// The task window goes while the chest's claim is on its way: the claim is served once, its goods come, the chest
/// counts as claimed, and the game holds what the server holds.
void CloseWindowAndSeeChestBrought(Journey& game, const ServedRequests& claims, int chest) {
    // No time is run before this, so whatever the claim still has to do must be done without the
    // task window.
    UI_Manager::GetInstance()->RemoveWindowByName("UI_Task_Popup", true);
    game.WaitFor("UI_GotItem");
    CHECK(claims.Count() == 1);
    // Leaves the goods a second on screen before their pop-up is taken away by name.
    game.RunSeconds(1);
    UI_Manager::GetInstance()->RemoveWindowByName("UI_GotItem", true);
    game.RunSeconds(1);
    // Holds the chests' own indexes, which is why callers pass mIndex_ and not a position in the
    // list.
    const auto& claimed = Manager<DailyActivity>().mDailyTaskRewardIndexes;
    CHECK(std::ranges::find(claimed, chest) != claimed.end());
    // The check returns the differences between the two sides, so an empty result means that they
    // agree. It comes last because goods still on their way would show up as a difference.
    CHECK(CheckLedgerMirrorsGame().empty());
}

/// A player in the menu with the first chest of the day's bar in reach.
struct DayBarFixture : PlayPageFixture {
    /// Sets today's points, here and on the server, `shortBy` below the first chest of the bar, and opens the task
    /// window on them; the chest.
    std::shared_ptr<DailyExpAward> OpenTasksShortOfFirstChest(int shortBy) {
        // The chest is the list's own object, not a copy. CellOf relies on that when it compares
        // pointers.
        const auto& awards = Running<TaskBook>().GetDailyExpAwardList();
        REQUIRE_FALSE(awards.empty());
        std::shared_ptr<DailyExpAward> chest = awards.front();
        // With a need of 0, a shortBy of 1 would ask for -1 points.
        REQUIRE(chest->mNeedExp_ > 0);
        // For a chest that needs 20 points, shortBy 1 gives 19, so that the next claimed task
        // opens it, and shortBy 0 gives 20, so that it can be opened at once.
        const int points = chest->mNeedExp_ - shortBy;
        InHangar::OnServer([points](backend::Ledger& ledger) { ledger.SetCounter("day.dailyTask.points", points); });
        // Has to follow the server's counter and precede the page, because the window is opened on
        // the value found here.
        Manager<DailyActivity>().mDailyTaskActiveValue = points;
        OpenPage(true);
        game.Tap("Btn_Task");
        game.WaitFor("UI_Task_Popup");
        game.RunSeconds(1);
        return chest;
    }

    /// The chest's cell in the task window.
    static Handle<Icon_NewActivity_ChestSAComponent> CellOf(const std::shared_ptr<DailyExpAward>& chest) {
        // Each chest of the bar has a button of the same name, so the cell is told by the award
        // that it shows. A cell of another award does not match, and the climb from its button
        // goes on to the root without a result.
        for (const Handle<Node>& button : Journey::FindAll("UI_Task_Popup/BtnBox"))
            for (Handle<Node> up = button; up; up = up->Parent())
                if (const auto cell = up->GetComponent<Icon_NewActivity_ChestSAComponent>();
                    cell && cell->GetData() == chest)
                    return cell;
        // An empty handle stands for a chest without a cell; the caller has to test it.
        return {};
    }
};

/// The play page open with nothing over it while the epic lottery runs, from an hour ago to an hour from now: the
/// tickets that the player holds then.
int OpenPageInEpicLotto(PlayPageFixture& menu) {
    menu.OpenPage(true);
    menu.game.CloseInterruptions(2, 20);
    auto lotto = std::make_shared<EpicLotto>();
    // An hour on either side of now keeps the lottery from starting or ending while a case runs.
    lotto->set_starttime(Calendar::GetTimeStamp(true) - kHourMillis);
    lotto->set_endtime(Calendar::GetTimeStamp(true) + kHourMillis);
    Running<TimedOffers>().mEpicLotto = lotto;
    // Counted last, after the page has opened and its interruptions are closed, so that tickets
    // gained on the way are part of the baseline and the cases can expect exactly one more.
    return NewPlayer::CountOf(ItemType::eLottoTicket);
}

}  // namespace

TEST_CASE_FIXTURE(PlayPageFixture,
                  "the day's login task, claimed twice in one frame, is sent once and its points booked once on both "
                  "sides") {
    // Asks the ledger afresh at each call, so the same lambda serves for the value before the
    // claim and the one after it.
    const auto pointsOnServer = [] {
        int64_t points = 0;
        InHangar::OnServer([&](backend::Ledger& ledger) { points = ledger.Counter("day.dailyTask.points"); });
        return points;
    };
    // Taken before the page opens. The last checks hold only if the claimed task is all that adds
    // points from here on.
    const int64_t before = pointsOnServer();
    OpenPage(true);
    game.Tap("Btn_Task");
    game.WaitFor("UI_Task_Popup");
    game.RunSeconds(1);
    // The login task is done by now, and its row offers the claim.
    const Handle<DailyTaskItemSAComponent> row = FirstClaimableRow();
    // Read before the claim, while the row is sure to show its task.
    const int exp = row->TaskData()->mExp_;
    REQUIRE(exp > 0);
    // Has to exist before the taps, so that both of them fall within what it counts.
    const ServedRequests claims(PlaneTcp::DealDailyTask);
    game.TapTwiceInOneFrame("UI_Task_Popup/Btn_Claim");
    // Waits for the game's own points to leave zero, which shows that the answer has been taken
    // in. The second that follows gives a duplicate request time to arrive before the count.
    REQUIRE(game.RunUntil([&] { return Manager<DailyActivity>().mDailyTaskActiveValue > 0; }, 10));
    game.RunSeconds(1);
    CHECK(claims.Count() == 1);
    // With 0 points before and a task worth 10, the counter must read 10; a claim booked twice
    // would make it 20.
    CHECK(pointsOnServer() == before + exp);
    CHECK(Manager<DailyActivity>().mDailyTaskActiveValue == pointsOnServer());
}

TEST_CASE_FIXTURE(PlayPageFixture,
                  "a chapter award reached, claimed twice in one frame, is sent once and granted once on both sides") {
    // Puts the player far enough for a chapter award to be claimable when the window opens.
    InHangar::ReachStage(12);
    UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_Task_Achievement");
    game.WaitFor("UI_Task_Achievement");
    game.RunSeconds(1);
    // A chapter award can be asked for by either of two requests. Both are counted and their sum
    // checked, so the case holds whichever one the claim uses, and also fails if one tap sends
    // each kind.
    const ServedRequests older(PlaneTcp::DealChapterProgress);
    const ServedRequests newer(PlaneTcp::DealChapterProgressNew);
    game.ClaimTwiceInOneFrame("UI_Task_Achievement/Btn_Claim");
    CHECK(older.Count() + newer.Count() == 1);
    UI_Manager::GetInstance()->RemoveWindowByName("UI_GotItem", true);
    game.RunSeconds(1);
    // Counted again once the pop-up is gone, to catch a second request that was merely held back
    // while it was open.
    CHECK(older.Count() + newer.Count() == 1);
    CHECK(CheckLedgerMirrorsGame().empty());
}

TEST_CASE_FIXTURE(PlayPageFixture,
                  "a first week's task done, claimed twice in one frame, is sent once and granted once on both sides") {
    // No task is prepared here: the fixture's player already has a task of the first week done,
    // and the window offers its claim.
    UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_Novice7Days");
    game.WaitFor("UI_Novice7Days");
    game.RunSeconds(1);
    const ServedRequests claims(PlaneTcp::GetNoviceTaskReward);
    game.ClaimTwiceInOneFrame("UI_Novice7Days/Btn_Claim");
    CHECK(claims.Count() == 1);
    UI_Manager::GetInstance()->RemoveWindowByName("UI_GotItem", true);
    game.RunSeconds(1);
    // The same second look as for the chapter award: the count must not grow after the pop-up has
    // gone.
    CHECK(claims.Count() == 1);
    CHECK(CheckLedgerMirrorsGame().empty());
}

TEST_CASE_FIXTURE(PlayPageFixture,
                  "a first week's task or points chest claimed just before its window goes and a menu lesson begins "
                  "shows its goods after the lesson") {
    // Left to the subcases to call, because the points chest needs its points in place before the
    // window is built.
    const auto openWeek = [&] {
        UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_Novice7Days");
        game.WaitFor("UI_Novice7Days");
        game.RunSeconds(1);
    };
    // doctest runs the whole body once for each subcase, so in each run just one of them fills
    // this handle.
    Handle<Node> claim;
    SUBCASE("a task") {
        openWeek();
        claim = Journey::FindAll("UI_Novice7Days/Btn_Claim").front();
    }
    SUBCASE("a points chest") {
        // Given to the server and to the game alike: the game's figure makes the chest claimable
        // on screen, the server's makes it grant the claim.
        constexpr int kPoints = 1000;
        InHangar::OnServer([](backend::Ledger& ledger) { ledger.SetCounter("ever.novice.points", kPoints); });
        Running<TaskBook>().mAllGetTaskIntegral_ = kPoints;
        openWeek();
        // The chests are found by component, below the window's node, and the first one's own
        // button is what gets tapped.
        const auto chests = UI_Manager::GetInstance()
                                ->GetWindow("UI_Novice7Days", UILayer::kPopUp)
                                ->GetComponentsInChildren<Icon_ActivityChest_NoviceSAComponent>();
        REQUIRE_FALSE(chests.empty());
        claim = Handle<Node>(&chests.front()->BtnBox->GetNode());
    }
    // The tap is handed over as a callback, so that the helper can place it just before it takes
    // the window away and begins the lesson.
    CheckGotItemsWaitForLessonBegunMeanwhile(game, [&] { game.Tap(claim); });
    CHECK(CheckLedgerMirrorsGame().empty());
}

namespace {

/// A week's task done on both sides, other than the one that the others finish, and its claim in the task window.
struct WeekTaskDone : PlayPageFixture {
    WeekTaskDone() {
        // Keeps the first fitting task, since later entries find it already set. The task for
        // completing the week's tasks is left out because its progress comes from the others.
        for (const auto& [type, week] : Running<TaskBook>().GetWeekTaskData())
            if (!task && type != DailyTaskType::eCompletWeekTask) task = week;
        REQUIRE(task);
        // The counter's name ends in the number of the task's type, so type 3 would be kept under
        // "week.task.3". Setting it to the goal makes the task done for the server.
        InHangar::OnServer([&](backend::Ledger& ledger) {
            ledger.SetCounter(fmt::format("week.task.{}", static_cast<int>(task->mDailyTaskType_)), task->mGoalCount_);
        });
        // The same progress in the game, set before the window opens so that the row offers its
        // claim.
        task->mAchiveCount_ = task->mGoalCount_;
        OpenPage(true);
        game.Tap("Btn_Task");
        game.WaitFor("UI_Task_Popup");
        game.RunSeconds(1);
        // The window does not have to open on the weekly list, so the list is switched to before
        // its button is sought.
        game.Tap("UI_Task_Popup/Toggle_Weekly");
        game.RunSeconds(1);
        // Other rows may offer a claim too, so the button is accepted only when the row above it
        // shows the very task chosen above.
        for (const Handle<Node>& button : Journey::FindAll("UI_Task_Popup/Btn_Claim"))
            for (Handle<Node> up = button; up && !claim; up = up->Parent())
                if (const auto row = up->GetComponent<WeeklyTaskItemSAComponent>(); row && row->TaskData() == task)
                    claim = button;
        REQUIRE(claim);
    }

    // Shared with the game's task book, so a case can watch mGotTag_ here to learn when the claim
    // has been answered.
    std::shared_ptr<WeekTaskData> task;
    Handle<Node> claim;
};

}  // namespace

TEST_CASE_FIXTURE(WeekTaskDone, "a week's task claimed just before its window closes still brings its rewards") {
    game.Tap(claim);
    // The answer has come and the row shrinks when the window goes.
    REQUIRE(game.RunUntil([&] { return task->mGotTag_; }, 10));
    // The task counts as claimed but the pop-up has not been waited for, so the window goes in the
    // gap between the two.
    UI_Manager::GetInstance()->RemoveWindowByName("UI_Task_Popup", true);
    game.WaitFor("UI_GotItem");
    game.RunSeconds(1);
    UI_Manager::GetInstance()->RemoveWindowByName("UI_GotItem", true);
    game.RunSeconds(1);
    CHECK(CheckLedgerMirrorsGame().empty());
}

TEST_CASE_FIXTURE(
    WeekTaskDone,
    "a week's task claimed just before its window goes and a menu lesson begins shows its goods after the "
    "lesson") {
    CheckGotItemsWaitForLessonBegunMeanwhile(game, [&] { game.Tap(claim); });
    // The goods alone would not show that the task itself was marked, and an unmarked task could
    // be claimed again.
    CHECK(task->mGotTag_);
    CHECK(CheckLedgerMirrorsGame().empty());
}

// Both runs start from the same tap and differ in when the window goes: after the answer, with
// points on their way to the bar, or before any answer. The goods have to come by either path.
TEST_CASE_FIXTURE(DayBarFixture,
                  "the day's claim of all tasks brings its chest's goods though the window goes before they are handed "
                  "out") {
    // The day's login task is done, and its points reach the first chest of the bar.
    const std::shared_ptr<DailyExpAward> chest = OpenTasksShortOfFirstChest(1);
    // The handle turns empty once the window is gone, so the wait below tests it before it asks
    // for the points in flight.
    const Handle<UI_Task_Popup> window = UI_Manager::GetInstance()->GetWindow<UI_Task_Popup>("UI_Task_Popup");
    REQUIRE(window);
    const ServedRequests claims(PlaneTcp::DealAllDailyTask);
    // Starting one point short, the claimed tasks carry the bar past the first chest, so this one
    // request brings a chest's goods as well.
    game.Tap("UI_Task_Popup/Btn_GetAll_Daily");
    SUBCASE("while the points fly") {
        REQUIRE(game.RunUntil([&] { return window && window->PointsInFlight() > 0; }, 10));
    }
    SUBCASE("before the server answers") {
        // The answer marks the tasks claimed in the game.
        CHECK_FALSE(TaskRules::GroupDailyTasks().achieved.empty());
    }
    // One request must have covered the tasks and the chest, and the chest must be listed as
    // claimed.
    CloseWindowAndSeeChestBrought(game, claims, chest->mIndex_);
}

TEST_CASE_FIXTURE(
    DayBarFixture,
    "the day's claim of all tasks whose window goes just before a menu lesson begins shows its goods once "
    "the lesson is over") {
    OpenTasksShortOfFirstChest(1);
    game.Tap("UI_Task_Popup/Btn_GetAll_Daily");
    // The answer marks the tasks as claimed, which empties the achieved group. Waiting for that
    // places the window's removal after the answer and before the goods are shown.
    REQUIRE(game.RunUntil([] { return TaskRules::GroupDailyTasks().achieved.empty(); }, 10));
    UI_Manager::GetInstance()->RemoveWindowByName("UI_Task_Popup", true);
    // The bare menu's check for its lessons comes round before the goods show.
    Manager<GuidePops>().RunTutorAFK();
    UI_TutorManager& tutor = *UI_TutorManager::GetInstance();
    // Without a running lesson the checks below would prove nothing, so the case stops here.
    REQUIRE(tutor.IsTutoring());
    // Long enough for goods that did not wait to turn up; checking at once could pass merely by
    // being early.
    game.RunSeconds(3);
    // The got-items pop-up, over the whole screen, would lie over the tab that the lesson marks.
    CHECK_FALSE(game.IsOpen("UI_GotItem"));
    const auto tab = Journey::FindAll("UI_MainMenu/Icon4");
    REQUIRE(tab.size() == 1);
    // A point that can be reached means that nothing lies over the tab and the player can follow
    // the lesson.
    CHECK(Pointers::FindReachablePoint(*tab.front()).has_value());
    // The end of the lesson is what the goods wait for, so the pop-up is expected only from here
    // on.
    tutor.ForceEndTutor();
    game.WaitFor("UI_GotItem");
    game.Tap("UI_GotItem/Btn_Close");
    game.WaitUntilGone("UI_GotItem");
    game.RunSeconds(1);
    CHECK(CheckLedgerMirrorsGame().empty());
}

TEST_CASE_FIXTURE(DayBarFixture,
                  "a chest of the day's bar that the server opens after the task window has closed still brings its "
                  "goods") {
    // Today's points reach the first chest of the bar.
    const std::shared_ptr<DailyExpAward> chest = OpenTasksShortOfFirstChest(0);
    // The button is kept rather than its cell, because it is what gets tapped.
    Handle<Node> box;
    for (const Handle<Node>& button : Journey::FindAll("UI_Task_Popup/BtnBox"))
        for (Handle<Node> up = button; up && !box; up = up->Parent())
            if (const auto cell = up->GetComponent<Icon_NewActivity_ChestSAComponent>();
                cell && cell->GetData() == chest)
                box = button;
    REQUIRE(box);
    // A single chest has a request of its own, apart from the one that claims all tasks.
    const ServedRequests claims(PlaneTcp::DealDailyTaskProgress);
    game.Tap(box);
    // Called straight after the tap, without running the game on, so that the window goes while
    // the request is out.
    CloseWindowAndSeeChestBrought(game, claims, chest->mIndex_);
}

TEST_CASE_FIXTURE(PlayPageFixture,
                  "the event chest's ticket whose claim pop-up a battle's start takes away is granted on the way, and "
                  "its window stays out of the battle") {
    const int tickets = OpenPageInEpicLotto(*this);
    // The claim's pop-up is up, the ticket waits for it to go, and a battle starts beneath it.
    Manager<CollectPopUps>().ShowGotItemPop({Storage::CreateBaseItem(tables::Item::kNumber, kWeaponMaterialRow, 20)});
    DailyActivityChest::WaitToEpicLottoRewards(ItemData::Create(ItemType::eLottoTicket, 1), 0.4f);
    Manager<CurrentBattle>().SetCurrentStageIndex(1);
    ModeEntry::WaitToBattle(1.5f, false);
    // Gathers over every poll of the wait, because a window that flashes up and closes again would
    // escape a single check at the end.
    bool overBattle = false;
    const bool inBattle = game.RunUntil(
        [&] {
            overBattle = overBattle || (Scenes::CurrentName() == "Scene_Game" && game.IsOpen("UI_GotItem_HaveDesc"));
            return Scenes::CurrentName() == "Scene_Game" && game.IsOpen("UI_InGame");
        },
        30);
    REQUIRE(inBattle);
    // Runs on into the battle, so that a window that was merely late would still be seen by the
    // checks below.
    game.RunSeconds(2);
    CHECK_FALSE(overBattle);
    CHECK_FALSE(game.IsOpen("UI_GotItem_HaveDesc"));
    // Exactly one more than the baseline: the ticket is not lost with its window and not granted
    // twice.
    CHECK(NewPlayer::CountOf(ItemType::eLottoTicket) == tickets + 1);
}

TEST_CASE_FIXTURE(PlayPageFixture,
                  "an answer lost while the event chest's ticket waits for its window takes the server's holdings only "
                  "once the window has granted it, so that the ticket is counted once") {
    const int tickets = OpenPageInEpicLotto(*this);
    // The claim of all tasks opened the event chest on the server, whose answer booked the ticket there; the task
    // window is gone, and some other request's answer was lost.
    InHangar::OnServer([](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eGoods, kLottoTicketKey, 1); });
    // Counts the request that fetches the server's holdings. It is created after the login, so it
    // starts from zero.
    const ServedRequests fetches(PlaneTcp::LoginStepTwo);
    DailyActivityChest::WaitToEpicLottoRewards(ItemData::Create(ItemType::eLottoTicket, 1), 0.4f);
    // Reports a lost answer without losing a real one, which makes the game want to fetch the
    // server's holdings.
    NetHost::Current().OnReplyLost();
    game.WaitFor("UI_GotItem_HaveDesc");
    game.RunSeconds(1);
    // The server already holds the ticket. From a baseline of 3 it says 4, and a fetch taken
    // before the window's own grant would end at 5.
    CHECK(fetches.Count() == 0);
    CHECK(NewPlayer::CountOf(ItemType::eLottoTicket) == tickets + 1);
    game.Tap("UI_GotItem_HaveDesc/Btn_Close");
    // Closing the window releases the fetch that was held back, and the count must be 4 before and
    // after it.
    REQUIRE(game.RunUntil([&] { return fetches.Count() == 1; }, 5));
    game.RunSeconds(1);
    CHECK(NewPlayer::CountOf(ItemType::eLottoTicket) == tickets + 1);
    CHECK(CheckLedgerMirrorsGame().empty());
}

TEST_CASE_FIXTURE(DayBarFixture,
                  "a go-to tapped while a chest's goods are on their way waits for them, and the lesson of the page "
                  "that it leads to begins with nothing over it") {
    // The forge's lesson begins on the equipment page of a player at the third stage with three pieces that forge.
    InHangar::ReachStage(3);
    // Prepares the lesson that the equipment page should start, so that a page opened too early
    // would show itself by a lesson.
    InHangar::ReadyForgeLesson();
    const std::shared_ptr<DailyExpAward> chest = OpenTasksShortOfFirstChest(0);
    const Handle<Icon_NewActivity_ChestSAComponent> cell = CellOf(chest);
    REQUIRE(cell);
    // The equipment task's row leads to the hangar's page.
    Handle<DailyTaskItemSAComponent> toHangar;
    // Picks a row by where its go-to leads, and only if that button is active; a finished task's
    // row may not show it. If several fit, the last one is kept.
    for (const auto& row :
         UI_Manager::Find<UI_Task_Popup>()->GetNode().GetComponentsInChildren<DailyTaskItemSAComponent>())
        if (row->TaskData() && row->TaskData()->mSkipIndex_ == 1 && row->Btn_GoTo->GetNode().IsActive()) toHangar = row;
    REQUIRE(toHangar);
    // Its row lies below the fold of the list.
    for (int stroke = 0; stroke < 3 && !Pointers::FindReachablePoint(toHangar->Btn_GoTo->GetNode()); ++stroke) {
        // Scrolls one stroke at a time and stops as soon as the button can be reached, with three
        // strokes as the limit.
        game.Drag("UI_Task_Popup/ScrollView_Daily", {0.f, 250.f}, 1.5);
        game.RunSeconds(1);
    }
    REQUIRE(Pointers::FindReachablePoint(toHangar->Btn_GoTo->GetNode()));

    game.Tap(cell->BtnBox->GetNode());
    // The cell counts as got once the server has opened the chest, which is the moment before the
    // goods appear.
    REQUIRE(game.RunUntil([&] { return cell->IsGot(); }, 10));
    // The server has opened the chest, and its goods show a moment later.
    REQUIRE_FALSE(game.IsOpen("UI_GotItem"));
    game.Tap(toHangar->Btn_GoTo->GetNode());
    game.RunSeconds(1);
    // The goods came up, no lesson began and the task window is still open, so the go-to did not
    // change the page.
    CHECK(game.IsOpen("UI_GotItem"));
    CHECK_FALSE(UI_TutorManager::GetInstance()->IsTutoring());
    REQUIRE(game.IsOpen("UI_Task_Popup"));

    // The player takes them, lets them fly to their counters, and goes.
    game.Tap("UI_GotItem/Btn_Close");
    game.WaitUntilGone("UI_GotItem");
    // The goods fly to their counters in a window of their own, which also has to be gone before
    // the page changes.
    game.WaitUntilGone("UI_CollectItem");
    // The earlier tap did not leave the window, so the player taps again, now with nothing
    // pending.
    game.Tap(toHangar->Btn_GoTo->GetNode());
    game.RunSeconds(1.5);
    const auto& lesson = UI_TutorManager::GetInstance()->GetCurrentRunningTutorData();
    REQUIRE(lesson);
    CHECK(lesson->Name == "Tap_Merge");
    CHECK_FALSE(game.IsOpen("UI_GotItem"));
    const auto forge = Journey::FindAll("Page_Equip/Btn_Merge");
    REQUIRE(forge.size() == 1);
    // The lesson points at the forge button, so nothing may cover it.
    CHECK(Pointers::FindReachablePoint(*forge.front()).has_value());
    CHECK(CheckLedgerMirrorsGame().empty());
}

TEST_CASE_FIXTURE(DayBarFixture, "the day's claim of all tasks tapped twice before the server answers is sent once") {
    OpenTasksShortOfFirstChest(1);
    const ServedRequests claims(PlaneTcp::DealAllDailyTask);
    game.TapTwiceInOneFrame("UI_Task_Popup/Btn_GetAll_Daily");
    // Both taps are in before this, and the time lets a second request reach the server before the
    // count.
    game.RunSeconds(2);
    CHECK(claims.Count() == 1);
}

TEST_CASE_FIXTURE(DayBarFixture,
                  "a task's own claim tapped while the day's claim of all tasks is on its way is not sent: the claim "
                  "of all claims it once") {
    OpenTasksShortOfFirstChest(1);
    const Handle<DailyTaskItemSAComponent> row = FirstClaimableRow();
    // Held apart from the row, which may change or go once the task is claimed.
    const std::shared_ptr<DailyTaskData> task = row->TaskData();
    const ServedRequests own(PlaneTcp::DealDailyTask);
    const ServedRequests all(PlaneTcp::DealAllDailyTask);
    // Both clicks are called directly, with no frame between them, so the second surely comes
    // before the first one's answer.
    Journey::FindAll("UI_Task_Popup/Btn_GetAll_Daily").at(0)->GetComponent<Button>()->OnClick();
    row->Btn_Claim->OnClick();
    game.RunSeconds(2);
    CHECK(all.Count() == 1);
    CHECK(own.Count() == 0);
    // The task is claimed although its own request was never sent: the claim of all covered it.
    CHECK(task->mGotTag_);
    int64_t points = 0;
    InHangar::OnServer([&](backend::Ledger& ledger) { points = ledger.Counter("day.dailyTask.points"); });
    // Points booked by both claims in the game would exceed the server's.
    CHECK(Manager<DailyActivity>().mDailyTaskActiveValue == points);
}

TEST_CASE_FIXTURE(PlayPageFixture, "the task button tapped twice before the server answers opens one task window") {
    OpenPage(true);
    game.TapTwiceInOneFrame("Btn_Task");
    game.WaitFor("UI_Task_Popup");
    game.RunSeconds(1);
    // Counts the open windows by name, since waiting for the window cannot tell one from two
    // stacked.
    CHECK(std::ranges::count(game.OpenWindows(), std::string("UI_Task_Popup")) == 1);
}

TEST_CASE_FIXTURE(PlayPageFixture,
                  "the day's claim of all tasks tapped while a task's own claim is on its way is not sent, and the "
                  "window can still close") {
    OpenPage(true);
    game.Tap("Btn_Task");
    game.WaitFor("UI_Task_Popup");
    game.RunSeconds(1);
    const auto rows = Journey::FindAll("UI_Task_Popup/Btn_Claim");
    // Exactly one row may offer a claim, so that the first button is surely the one whose claim
    // goes out.
    REQUIRE(rows.size() == 1);
    const ServedRequests own(PlaneTcp::DealDailyTask);
    const ServedRequests all(PlaneTcp::DealAllDailyTask);
    // The reverse order of the case above: the single claim goes first and the claim of all must
    // give way.
    rows.front()->GetComponent<Button>()->OnClick();
    Journey::FindAll("UI_Task_Popup/Btn_GetAll_Daily").at(0)->GetComponent<Button>()->OnClick();
    game.RunSeconds(2);
    CHECK(own.Count() == 1);
    CHECK(all.Count() == 0);
    // The refused claim must not leave the window waiting for an answer that never comes, so its
    // close button has to work.
    game.Tap("UI_Task_Popup/Btn_Close");
    game.WaitUntilGone("UI_Task_Popup");
}

TEST_CASE_FIXTURE(DayBarFixture,
                  "an answer lost while the points of the day's claim of all tasks fly takes the "
                  "server's holdings only once the task window is gone, so that its goods count once") {
    OpenTasksShortOfFirstChest(1);
    const Handle<UI_Task_Popup> window = UI_Manager::GetInstance()->GetWindow<UI_Task_Popup>("UI_Task_Popup");
    REQUIRE(window);
    game.Tap("UI_Task_Popup/Btn_GetAll_Daily");
    // Points in flight mean that the server has booked the goods while the game has yet to add
    // them.
    REQUIRE(game.RunUntil([&] { return window && window->PointsInFlight() > 0; }, 10));
    // Some other request's answer was lost just now: the server's record holds the claim's goods already.
    const ServedRequests fetches(PlaneTcp::LoginStepTwo);
    NetHost::Current().OnReplyLost();
    // Covers the rest of the flight and the showing of the goods, and the fetch must hold back all
    // that time because the task window is still open.
    game.RunSeconds(6);
    CHECK(fetches.Count() == 0);
    UI_Manager::GetInstance()->RemoveWindowByName("UI_GotItem", true);
    // The removal of the task window is what lets the held fetch go; the pop-up above it is
    // cleared first.
    UI_Manager::GetInstance()->RemoveWindowByName("UI_Task_Popup", true);
    REQUIRE(game.RunUntil([&] { return fetches.Count() == 1; }, 5));
    game.RunSeconds(1);
    UI_Manager::GetInstance()->RemoveWindowByName("UI_GotItem", true);
    game.RunSeconds(1);
    // Before, the record's gold came first and the flight's end added the claim's again: 1700 against 1200.
    CHECK(CheckLedgerMirrorsGame().empty());
}
