/*
 * Tests the cells of the new player's week: the points chests, the daily tasks and the welfare
 * gifts. They share the TaskBook, which holds points, progress and claimed marks; the fixture
 * clears the points and marks, and each test sets what it needs before placing a cell. A claimed
 * task adds its points to the book, and points open the chests. Server claims are booked when the
 * reply arrives, so a refusal must leave book and cell unchanged. Cells tell the week's window
 * what to redraw through refresh messages, which the tests watch in its place.
 */
#include <doctest/doctest.h>

#include "data/hangar/PlayerPlaneData.h"
#include "data/tasks/NoviceTaskData.h"
#include "engine/animation/skeleton/SkeletonGraphic.h"
#include "framework/windows/UI_Manager.h"
#include "game/state/Roster.h"
#include "game/state/Wallet.h"
#include "game/sync/TaskBook.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Tasks.pb.h"
#include "support/LogWatch.h"
#include "tables/Plane.h"
#include "ui/menu/tasks/Icon_ActivityChest_NoviceSAComponent.h"
#include "ui/menu/tasks/Pack_NoviceSAComponent.h"
#include "ui/menu/tasks/TaskServer.h"
#include "ui/menu/tasks/WelfarePack_NoviceSAComponent.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/shop/UI_LackShop_Gem.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

struct NoviceCells : TaskServer {
    NoviceCells() {
        TaskBook& book = Running<TaskBook>();
        book.mAllGetTaskIntegral_ = 0;
        book.mGetTaskIntegralReward_.assign(4, false);
        // Each day starts as an empty container, and the loop below then enters an explicit false
        // for each of its tasks.
        book.mIsGetRewardByNoviceTaskIndex_.assign(TaskBook::kNoviceDays, {});
        for (auto& day : book.mIsGetRewardByNoviceTaskIndex_)
            for (int task = 0; task < TaskBook::kNoviceTasksPerDay; ++task) day[task] = false;
    }

    // The row holds fifty gems behind the given threshold. The index, counted from 0, names the
    // chest in requests and in the book's claimed marks.
    Handle<Icon_ActivityChest_NoviceSAComponent> Chest(int index, int points) {
        auto row = std::make_shared<TaskIntegralData>();
        row->mIntegralCount_ = points;
        row->mRewardList_ = {{11, 5, 50}};
        const auto chest = Place<Icon_ActivityChest_NoviceSAComponent>("GPO_Icon_ActivityChest_Novice");
        chest->InitWithData(row, index);
        game.Step();
        return chest;
    }
    static std::string Clip(const Handle<Icon_ActivityChest_NoviceSAComponent>& chest) {
        return chest->GetNode().FindDescendant("Chest_Figure")->GetComponent<SkeletonGraphic>()->CurrentClip();
    }

    // The goal is also the price for a half-price gift, and each task is worth 10 points when
    // claimed.
    static std::shared_ptr<SingleTaskData> Task(NoviceSevenDayTaskType type, int goal, std::vector<Reward> goods) {
        auto task = std::make_shared<SingleTaskData>();
        task->mName_ = "Ladder_Claim";
        task->mTaskType_ = type;
        task->mCompleteCount_ = goal;
        task->mGetScoreCount_ = 10;
        task->mSkipIndex_ = 1;
        task->mRewardList_ = std::move(goods);
        return task;
    }
    // The day is counted from 1 here, but from 0 in the book, which also takes it first. A cell
    // made with index 2 and day 3 is looked up there as (2, 2), and one with index 13 and day 5 as
    // (4, 13).
    template <class Cell>
    Handle<Cell> Row(std::string_view prefab, std::shared_ptr<SingleTaskData> task, int index, int day) {
        const auto cell = Place<Cell>(prefab);
        cell->InitWithData(std::move(task), index, day);
        game.Step();
        return cell;
    }

    void Grant(int gems) {
        answer = [this, gems](const auto& sent) {
            PlaneTcp::RespGetNoviceTaskReward granted;
            granted.mutable_rewards()->set_diamond(gems);
            server->Reply(sent, granted);
        };
    }
};

}  // namespace

TEST_CASE_FIXTURE(NoviceCells, "a points chest opens at its threshold, with its opening when points come in") {
    // One point short of the threshold, so that the single point added below is what opens the
    // chest.
    Running<TaskBook>().mAllGetTaskIntegral_ = 19;
    const auto chest = Chest(0, 20);
    CHECK(Clip(chest) == "bx1");
    CHECK(chest->Text_ActivityNum_Chest->GetText() == "20");
    const RefreshWatch preview("ExpRewards_Info_Pop");
    chest->BtnBox->OnClick();
    // A chest out of reach answers a click with a preview that carries its index.
    CHECK(preview.Texts() == std::vector<std::string>{"0"});

    Running<TaskBook>().AddTaskIntegralCount(1);
    // The points come in through the book's own method, and the chest follows without a call from
    // the test.
    game.Step();
    CHECK(Clip(chest) == "bx2");
    game.RunSeconds(1);
    CHECK(Clip(chest) == "bx3");
}

TEST_CASE_FIXTURE(NoviceCells, "a points chest claims on the server, and a refusal keeps it claimable") {
    Running<TaskBook>().mAllGetTaskIntegral_ = 40;
    // The 40 points are there before the chest is placed, and exactly meet its threshold.
    const auto chest = Chest(1, 40);
    {
        const ExpectedError refused("error code:500");
        answer = [this](const auto& sent) { server->Refuse(sent, 500); };
        chest->BtnBox->OnClick();
        REQUIRE(game.RunUntil([&] { return Count(PlaneTcp::OpenNoviceTaskBox) == 1; }));
        game.RunSeconds(1);
        CHECK_FALSE(Running<TaskBook>().IsGetTaskIntegralReward(1));
        // After the refusal the chest still waits open, so the same button can claim again below.
        CHECK(Clip(chest) == "bx3");
    }
    const int gems = Running<Wallet>().DiamondCount();
    answer = [this](const auto& sent) {
        PlaneTcp::ReqOpenNoviceTaskBox asked;
        asked.ParseFromString(sent.payload);
        CHECK(asked.openindex() == 1);
        // An ordinary chest sends no choice of equipment with its claim.
        CHECK_FALSE(asked.has_equipitem());
        PlaneTcp::RespOpenNoviceTaskBox granted;
        // The 25 differs from the 50 in the row, so the wallet shows that the server's goods were
        // the ones paid.
        granted.mutable_rewards()->set_diamond(25);
        server->Reply(sent, granted);
    };
    chest->BtnBox->OnClick();
    REQUIRE(game.RunUntil([&] { return Running<TaskBook>().IsGetTaskIntegralReward(1); }));
    CHECK(Clip(chest) == "bx5");
    REQUIRE(UI_Manager::Find<UI_GotItem>());
    game.RunSeconds(1);
    CHECK(Running<Wallet>().DiamondCount() == gems + 25);
    // A claimed chest stays open whatever the points say.
    Running<TaskBook>().mAllGetTaskIntegral_ = 0;
    // The refresh runs with the points at 0; without the claimed mark going first, the chest would
    // shut again.
    chest->RefreshState(false);
    CHECK(Clip(chest) == "bx5");
}

TEST_CASE_FIXTURE(NoviceCells,
                  "the last points chest asks the week's window for the choice, and is claimed when told") {
    Running<TaskBook>().mAllGetTaskIntegral_ = 100;
    const auto chest = Chest(Icon_ActivityChest_NoviceSAComponent::kChoiceChest, 100);
    const RefreshWatch choose("ShowChooseEpicEquipUI");
    chest->BtnBox->OnClick();
    // Half a second leaves time for a request that should not be sent, before the count is
    // checked.
    game.RunSeconds(0.5);
    CHECK(choose.Texts().size() == 1);
    CHECK(Count(PlaneTcp::OpenNoviceTaskBox) == 0);
    CHECK_FALSE(Running<TaskBook>().IsGetTaskIntegralReward(3));
    // The test plays the window's part: this message says that the choice is made, and the chest
    // then marks itself claimed.
    UI_Manager::Refresh("RefreshBoxStatus");
    CHECK(Running<TaskBook>().IsGetTaskIntegralReward(3));
    CHECK(Clip(chest) == "bx5");
}

TEST_CASE_FIXTURE(NoviceCells, "a task shows its progress up to its goal, and the button that its progress allows") {
    // Seven done against a goal of five: the title has to stop at 5/5 instead of showing 7/5.
    Running<TaskBook>().mCompleteCountByTaskType_[NoviceSevenDayTaskType::NST_eCompleteNormalMode] = 7;
    const auto done = Row<Pack_NoviceSAComponent>(
        "GPO_Pack_Novice", Task(NoviceSevenDayTaskType::NST_eCompleteNormalMode, 5, {{11, 4, 100}, {11, 5, 5}}), 3, 2);
    CHECK(done->Text_Title->GetText() == "Claim (5/5)");
    CHECK(done->Btn_Claim->GetNode().IsActive());
    CHECK_FALSE(done->Btn_GoTo->GetNode().IsActive());
    CHECK(done->GoodsCells().size() == 2);

    // The same cell, given a task with fewer goods and a farther goal.
    done->InitWithData(Task(NoviceSevenDayTaskType::NST_eCompleteNormalMode, 9, {{11, 4, 300}}), 4, 2);
    CHECK(done->Text_Title->GetText() == "Claim (7/9)");
    CHECK(done->Btn_GoTo->GetNode().IsActive());
    CHECK_FALSE(done->Btn_Claim->GetNode().IsActive());
    // A reused cell keeps its second goods cell but hides it, so the size stays 2 while one reward
    // is on show.
    REQUIRE(done->GoodsCells().size() == 2);
    CHECK(done->GoodsCells()[0]->GetNode().IsActive());
    CHECK_FALSE(done->GoodsCells()[1]->GetNode().IsActive());

    // This marks the task with index 4 on day 2, the one the cell now shows.
    Running<TaskBook>().SetIsGetRewardByNoviceTaskIndex(1, 4, true);
    done->InitUI();
    CHECK_FALSE(done->Btn_GoTo->GetNode().IsActive());
    CHECK_FALSE(done->Btn_Claim->GetNode().IsActive());
    CHECK(done->Text_Pack_Novice_Claimed->IsActive());
    // A claimed task shows its full goal, 9 of 9, although the counter still stands at 7.
    CHECK(done->Text_Title->GetText() == "Claim (9/9)");
}

TEST_CASE("the red marks of the week's window go by the task's group") {
    // The cases take both ends of each group: 0 to 1, 2 to 6, 7 to 11 and 12 to 14. An index
    // outside them, 15 or -1, falls to group 0.
    const std::vector<std::pair<int, int>> cases{{0, 0},  {1, 0},  {2, 1},  {6, 1},  {7, 2},
                                                 {11, 2}, {12, 3}, {14, 3}, {15, 0}, {-1, 0}};
    for (const auto& [index, group] : cases) {
        CAPTURE(index);
        CHECK(NoviceTaskCell::GroupOf(index) == group);
    }
}

TEST_CASE_FIXTURE(NoviceCells,
                  "a claimed task adds its points once the server grants it, and tells the week's window") {
    Running<TaskBook>().mCompleteCountByTaskType_[NoviceSevenDayTaskType::NST_eCompleteNormalMode] = 5;
    const auto cell = Row<Pack_NoviceSAComponent>(
        "GPO_Pack_Novice", Task(NoviceSevenDayTaskType::NST_eCompleteNormalMode, 5, {{11, 5, 5}}), 2, 3);
    {
        const ExpectedError refused("error code:500");
        answer = [this](const auto& sent) { server->Refuse(sent, 500); };
        cell->Btn_Claim->OnClick();
        REQUIRE(game.RunUntil([&] { return Count(PlaneTcp::GetNoviceTaskReward) == 1; }));
        game.RunSeconds(1);
        // Points are added on the grant and not on the click, so a refused claim leaves them at 0.
        CHECK(Running<TaskBook>().mAllGetTaskIntegral_ == 0);
        CHECK(cell->Btn_Claim->GetNode().IsActive());
    }
    const RefreshWatch day("RefreshNoviceDayUI");
    const RefreshWatch group("RefreshEachGroupRedPoint");
    Grant(5);
    cell->Btn_Claim->OnClick();
    REQUIRE(game.RunUntil([&] { return Running<TaskBook>().IsGetOneDayRewardByNoviceTaskIndex(2, 2); }));
    // The reply names gems alone; the 10 points come from the task's own row.
    CHECK(Running<TaskBook>().mAllGetTaskIntegral_ == 10);
    // The window is told the day as the cell was given it, counted from 1, and the group from
    // GroupOf: index 2 lies in group 1.
    CHECK(day.Texts() == std::vector<std::string>{"3"});
    CHECK(group.Texts() == std::vector<std::string>{"1"});
    CHECK_FALSE(cell->Btn_Claim->GetNode().IsActive());
    CHECK(UI_Manager::Find<UI_GotItem>());
}

TEST_CASE_FIXTURE(NoviceCells, "a half-price gift asks first, and takes its gems only once the server has granted it") {
    // The goal of 60 serves as the price here, and appears on the button.
    const auto gift = Row<WelfarePack_NoviceSAComponent>(
        "GPO_WelfarePack_Novice", Task(NoviceSevenDayTaskType::NST_eHalfPriceGift, 60, {{11, 4, 1000}}), 13, 5);
    CHECK(gift->Btn_Gem->GetNode().IsActive());
    CHECK(gift->Text_Gem->GetText() == "60");
    CHECK_FALSE(gift->Btn_Claim->GetNode().IsActive());

    // One gem short of the price: the click ends in a tip and the question is not asked.
    Running<Wallet>().mDiamond = 59;
    gift->Btn_Gem->OnClick();
    game.RunSeconds(0.3);
    CHECK(tips == std::vector{7});
    CHECK_FALSE(UI_Manager::Find<UI_Tips_SpendGem>());

    Running<Wallet>().mDiamond = 100;
    gift->Btn_Gem->OnClick();
    game.RunSeconds(0.3);
    const auto ask = UI_Manager::Find<UI_Tips_SpendGem>();
    REQUIRE(ask);
    // The question carries the price, so the window can show what the gift will cost.
    CHECK(ask->mSpendGem_ == 60);
    const RefreshWatch day("RefreshNoviceDayUI");
    answer = [this](const auto& sent) {
        PlaneTcp::RespGetNoviceTaskReward granted;
        granted.mutable_rewards()->set_gold(1000);
        server->Reply(sent, granted);
    };
    // The callback is run directly, in place of a press on the window's confirm button.
    ask->mConfirmCallBack_();
    // The request is out but not answered, so the wallet is still full. The 60 gems leave it with
    // the grant, which makes 40.
    CHECK(Running<Wallet>().DiamondCount() == 100);
    REQUIRE(game.RunUntil([&] { return Running<TaskBook>().IsGetOneDayRewardByNoviceTaskIndex(4, 13); }));
    CHECK(Running<Wallet>().DiamondCount() == 40);
    CHECK(Tracked("sevact_welfare_gems") == std::vector<std::string>{"value,60"});
    CHECK(day.Texts() == std::vector<std::string>{"5"});
    CHECK_FALSE(gift->Btn_Gem->GetNode().IsActive());
    CHECK(gift->Text_Task_Claimed->IsActive());
}

TEST_CASE_FIXTURE(NoviceCells, "a gift plane is shown large only while the player lacks it") {
    auto& planes = Running<Roster>().mAllPlaneDataDic_;
    // Two planes are needed, one owned and one lacking; with fewer, the second iterator below
    // would point past the end.
    REQUIRE(planes.size() >= 2);
    auto owned = planes.begin();
    auto lacking = std::next(owned);
    owned->second->mGotTag_ = true;
    lacking->second->mGotTag_ = false;
    const int planeTable = tables::Plane::kNumber;
    // Each pair is a plane's row and whether it should be shown large. The two passes differ in
    // nothing but ownership.
    for (const auto& [row, shown] : {std::pair{owned->first, false}, std::pair{lacking->first, true}}) {
        CAPTURE(row);
        const auto gift = Row<WelfarePack_NoviceSAComponent>(
            "GPO_WelfarePack_Novice",
            Task(NoviceSevenDayTaskType::NST_eFreeGift, 0, {{planeTable, row, 1}, {11, 5, 30}}), 12, 1);
        CHECK(gift->RewardPos->IsActive() == shown);
        CHECK(gift->Btn_Claim->GetNode().IsActive());
        // The plane gets no goods cell in either case, so of the two rewards the 30 gems alone are
        // listed.
        REQUIRE(gift->GoodsCells().size() == 1);
    }
}
