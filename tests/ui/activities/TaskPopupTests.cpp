#include <doctest/doctest.h>

#include "data/tasks/RecurringTask.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "game/session/DailyActivity.h"
#include "game/session/SessionFlags.h"
#include "game/state/Wallet.h"
#include "game/sync/LoginState.h"
#include "game/sync/TaskBook.h"
#include "game/tasks/TaskRules.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Tasks.pb.h"
#include "support/Screenshot.h"
#include "support/game/NewPlayer.h"
#include "support/ui/WindowCheck.h"
#include "ui/activities/tasks/TaskItemSAComponents.h"
#include "ui/activities/tasks/UI_Task_Popup.h"
#include "ui/menu/tasks/Icon_NewActivity_ChestSAComponent.h"
#include "ui/menu/tasks/TaskServer.h"
#include "ui/rewards/UI_GotItem.h"

namespace {

DailyTaskData& Daily(DailyTaskType type) {
    auto* task = Running<TaskBook>().mDailyTaskDataDic_.TryGet(type);
    REQUIRE(task);
    return **task;
}

/// The day's tasks as they stand with the login claimed and two sorties flown, and nothing else done.
void LoginClaimedTwoSorties() {
    for (const auto& [type, task] : Running<TaskBook>().mDailyTaskDataDic_) {
        task->mAchiveCount_ = 0;
        task->mGotTag_ = false;
    }
    Daily(DailyTaskType::eLogin).mAchiveCount_ = 1;
    Daily(DailyTaskType::eLogin).mGotTag_ = true;
    Daily(DailyTaskType::ePlayNormalGame).mAchiveCount_ = 2;
}

/// A day with the login claimed (10 points) and the sortie task done.
struct TaskDay {
    NewPlayer game;
    TaskDay() {
        game.Start();
        *SessionFlags::IsUseTcp = false;
        LoginClaimedTwoSorties();
        DailyActivity& activity = Manager<DailyActivity>();
        activity.mDailyTaskActiveValue = 10;
        activity.mDailyTaskActiveMaxValue = 100;
        activity.mDailyTaskRewardIndexes.clear();
        const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
        Manager<LoginState>().mDayOverTIme_ = now + uint64_t{5} * 3'600'000;
        Manager<LoginState>().mWeekOverTime_ = now + uint64_t{3} * 86'400'000;
    }
    ~TaskDay() { *SessionFlags::IsUseTcp = true; }

    Handle<UI_Task_Popup> Open() {
        const auto window = UI_Manager::Open<UI_Task_Popup>();
        game.RunSeconds(0.5);
        REQUIRE(window);
        return window;
    }
    Handle<DailyTaskItemSAComponent> RowOf(const UI_Task_Popup& window, DailyTaskType type) {
        for (const auto& row : window.GetNode().GetComponentsInChildren<DailyTaskItemSAComponent>()) {
            if (row->TaskData() && row->TaskData()->mDailyTaskType_ == type) return row;
        }
        return {};
    }
};

std::string TextOf(const Node& root, std::string_view name) {
    return root.FindDescendant(name)->GetComponent<Text>()->GetText();
}

}  // namespace

TEST_CASE("a claimed sortie task flies its points into the bar, which then asks for the next chest") {
    TaskDay day;
    const auto window = day.Open();
    CHECK(window->ShownPoints() == 10);
    const auto row = day.RowOf(*window, DailyTaskType::ePlayNormalGame);
    REQUIRE(row);
    // Done tasks come first.
    CHECK(row->GetNode().SiblingIndex() == 1);
    CHECK(row->Btn_Claim->GetNode().IsActiveSelf());
    row->Btn_Claim->OnClick();
    day.game.Step();
    CHECK(window->PointsInFlight() == 20);
    day.game.RunSeconds(2.5);
    CHECK(window->PointsInFlight() == 0);
    CHECK(window->ShownPoints() == 30);
    CHECK(TextOf(window->GetNode(), "Text_ExpValue") == "30");
    CHECK(TextOf(window->GetNode(), "Text_NeedExp") == "10 more stars for the next chest");
    CHECK(Daily(DailyTaskType::ePlayNormalGame).mGotTag_);
    // Claimed tasks go last, in the row that now shows it.
    const auto claimed = day.RowOf(*window, DailyTaskType::ePlayNormalGame);
    REQUIRE(claimed);
    CHECK(claimed->Text_Completed->IsActiveSelf());
    CHECK(claimed->GetNode().SiblingIndex() > row->GetNode().SiblingIndex());

    // A reopened window agrees.
    window->Close();
    day.game.RunSeconds(0.5);
    const auto again = day.Open();
    CHECK(again->ShownPoints() == 30);
}

TEST_CASE("claiming all daily tasks flies their points and then opens the chests that they reach") {
    TaskDay day;
    Manager<DailyActivity>().mDailyTaskRewardIndexes = {0};
    Manager<DailyActivity>().mDailyTaskActiveValue = 20;
    Daily(DailyTaskType::eKillEnemy).mAchiveCount_ = 300;
    const auto window = day.Open();
    Handle<DailyTaskItemSAComponent> going;
    for (const auto& row : window->GetNode().GetComponentsInChildren<DailyTaskItemSAComponent>())
        if (row->Btn_GoTo->GetNode().IsActive()) going = row;
    REQUIRE(going);
    window->GetAllDailyTaskExps();
    CHECK_FALSE(window->CheckToExit());
    // A task's go-to while the claim is under way would close the window before the chests are handed out.
    going->Btn_GoTo->OnClick();
    day.game.RunSeconds(3);
    REQUIRE(UI_Manager::GetInstance()->IsWindowExist(UI_Task_Popup::NAME));
    CHECK(window->ShownPoints() == 60);
    CHECK(window->CheckToExit());
    // The 40 and 60 chests were opened.
    const auto& opened = Manager<DailyActivity>().mDailyTaskRewardIndexes;
    CHECK(std::ranges::count(opened, 1) == 1);
    CHECK(std::ranges::count(opened, 2) == 1);
    CHECK(TaskRules::GroupDailyTasks().achieved.empty());
}

TEST_CASE("the task window draws finished on its daily and weekly pages") {
    TaskDay day;
    const auto window = day.Open();
    day.game.RunSeconds(1);
    std::vector<std::string> faults = WindowFaults(window->GetNode());
    CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
    if (const auto gallery = GalleryFolder()) Screenshot().Save(*gallery / "UI_Task_Popup.png");
    window->GetNode().FindDescendant("Toggle_Weekly")->GetComponent<Toggle>()->SetOn(true);
    day.game.RunSeconds(0.5);
    faults = WindowFaults(window->GetNode());
    CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
    if (const auto gallery = GalleryFolder()) Screenshot().Save(*gallery / "UI_Task_Popup_Weekly.png");
}

/// A day of 20 points of 100, the login claimed and the 20 chest got, with two sorties flown: the server takes a
/// claim of all, opens the 40 chest with it and grants its 5 gems, and refuses anything else.
struct ClaimAllDay : TaskServer {
    DailyActivity& activity = Manager<DailyActivity>();
    ClaimAllDay() {
        LoginClaimedTwoSorties();
        activity.mDailyTaskActiveValue = 20;
        activity.mDailyTaskActiveMaxValue = 100;
        activity.mDailyTaskRewardIndexes = {0};
        answer = [this](const auto& sent) {
            if (sent.header.handler() == PlaneTcp::DealAllDailyTask) {
                PlaneTcp::RespDealAllDailyTask reply;
                reply.set_totalexpcount(40);
                reply.mutable_rewarditems()->set_diamond(5);
                server->Reply(sent, reply);
            } else {
                server->Refuse(sent, 1005);
            }
        };
    }
};

TEST_CASE_FIXTURE(ClaimAllDay,
                  "a chest that a claim of all has opened on the server asks for nothing while the points fly") {
    const auto window = UI_Manager::Open<UI_Task_Popup>();
    game.RunSeconds(0.5);
    REQUIRE(window);
    Handle<Icon_NewActivity_ChestSAComponent> forty;
    for (const auto& chest : window->GetNode().GetComponentsInChildren<Icon_NewActivity_ChestSAComponent>())
        if (chest->GetData() && chest->GetData()->mNeedExp_ == 40) forty = chest;
    REQUIRE(forty);
    CHECK_FALSE(forty->ReadyToGet());

    window->GetAllDailyTaskExps();
    REQUIRE(game.RunUntil([&] { return window->PointsInFlight() > 0; }));
    CHECK(forty->IsHeldByClaimAll());
    // A tap on the chest while its points are in the air: the claim of all has it already.
    forty->BtnBox->OnClick();
    game.RunSeconds(3);
    CHECK(Count(PlaneTcp::DealDailyTaskProgress) == 0);
    CHECK(forty->IsGot());
    CHECK(std::ranges::count(activity.mDailyTaskRewardIndexes, forty->GetData()->mIndex_) == 1);
    forty->BtnBox->OnClick();
    game.RunSeconds(0.5);
    CHECK(Count(PlaneTcp::DealDailyTaskProgress) == 0);
}

TEST_CASE_FIXTURE(ClaimAllDay, "a claim of all daily tasks hands out its goods when a later point lands last") {
    const auto window = UI_Manager::Open<UI_Task_Popup>();
    game.RunSeconds(0.5);
    REQUIRE(window);
    const int gems = Running<Wallet>().DiamondCount();
    window->GetAllDailyTaskExps();
    REQUIRE(game.RunUntil([&] { return window->PointsInFlight() > 0; }));
    // Points that another claim sent while these fly take off later, and the last of them lands after the claim's.
    game.RunSeconds(0.7);
    activity.mDailyTaskActiveValue += 5;
    UI_Manager::Refresh("Task_RefreshDailyTaskInfo");
    game.RunSeconds(4);
    REQUIRE(window->PointsInFlight() == 0);
    CHECK(window->ShownPoints() == 45);
    CHECK(Running<Wallet>().DiamondCount() == gems + 5);
}

TEST_CASE_FIXTURE(ClaimAllDay, "a task's go-to waits for the goods of a claim of all whose points have landed") {
    const auto window = UI_Manager::Open<UI_Task_Popup>();
    game.RunSeconds(0.5);
    REQUIRE(window);
    Handle<DailyTaskItemSAComponent> going;
    for (const auto& row : window->GetNode().GetComponentsInChildren<DailyTaskItemSAComponent>())
        if (row->Btn_GoTo->GetNode().IsActive()) going = row;
    REQUIRE(going);
    const auto gotItemsOpen = [] { return UI_Manager::GetInstance()->IsWindowExist(UI_GotItem::NAME); };

    window->GetAllDailyTaskExps();
    REQUIRE(game.RunUntil([&] { return window->PointsInFlight() > 0; }));
    REQUIRE(game.RunUntil([&] { return window->PointsInFlight() == 0; }));
    // The chests are claimed and their goods show a moment later: a go-to now would leave the menu's page to open
    // them over whatever it went to.
    REQUIRE_FALSE(gotItemsOpen());
    CHECK_FALSE(window->CheckToExit());
    going->Btn_GoTo->OnClick();
    game.RunSeconds(1);
    CHECK(gotItemsOpen());
    REQUIRE(UI_Manager::GetInstance()->IsWindowExist(UI_Task_Popup::NAME));
    CHECK(window->CheckToExit());
}
