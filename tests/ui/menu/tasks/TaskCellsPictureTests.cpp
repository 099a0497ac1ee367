/*
 * Opens two test-only windows, built from the XML below, and checks that WindowFaults finds
 * nothing wrong with their cells. Each window's Init first writes the state into the managers and
 * the task book, then finds its cells by name and hands them made-up rows. The names in the XML,
 * in the lookups and in the class registrations therefore have to agree. The single test opens the
 * windows one after the other, runs the game for a while before judging each, and saves a picture
 * if GalleryFolder gives a place for it.
 */
#include <doctest/doctest.h>

#include "data/tasks/NoviceTaskData.h"
#include "data/tasks/RecurringTask.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/session/Calendar.h"
#include "game/session/DailyActivity.h"
#include "game/session/TimedLogin.h"
#include "game/sync/TaskBook.h"
#include "protocol/common/Offers.pb.h"
#include "support/Screenshot.h"
#include "support/game/NewPlayer.h"
#include "support/ui/WindowCheck.h"
#include "ui/menu/tasks/Icon_ActivityChestSAComponent.h"
#include "ui/menu/tasks/Icon_ActivityChest_NoviceSAComponent.h"
#include "ui/menu/tasks/Icon_NewActivity_ChestSAComponent.h"
#include "ui/menu/tasks/Pack_NoviceSAComponent.h"
#include "ui/menu/tasks/TimingLogin_SupplySAComponent.h"
#include "ui/menu/tasks/WelfarePack_NoviceSAComponent.h"

namespace {

/// The cells of the task windows in the states a player meets them: chests shut, ready and claimed, a task under way,
/// one to claim, a gift for gems and one claimed.
constexpr std::string_view kShowcase = R"xml(
<Include path="Kit/Page" name="UI_TaskCellsShowcase" title="Kit_Showcase">
  <UI_TaskCellsShowcase/>
  <Edit node="Body">
    <Node name="Column" anchor="stretch">
      <ColumnLayout spacing="12" align="top" childWidth="eOwn" childHeight="eOwn"/>
      <Node name="NewChests" size="672 220"><RowLayout spacing="16" align="center" childWidth="eOwn" childHeight="eOwn"/>
        <Include path="Menu/Tasks/GPO_Icon_NewActivity_Chest" name="New0"/>
        <Include path="Menu/Tasks/GPO_Icon_NewActivity_Chest" name="New1"/>
        <Include path="Menu/Tasks/GPO_Icon_NewActivity_Chest" name="New2"/>
      </Node>
      <Node name="OldChests" size="672 190"><RowLayout spacing="16" align="center" childWidth="eOwn" childHeight="eOwn"/>
        <Include path="Menu/Tasks/GPO_Icon_ActivityChest" name="Old0"/>
        <Include path="Menu/Tasks/GPO_Icon_ActivityChest" name="Old1"/>
        <Include path="Menu/Tasks/GPO_Icon_ActivityChest_Novice" name="Novice2"/>
        <Include path="Menu/Tasks/GPO_Icon_ActivityChest_Novice" name="Novice3"/>
      </Node>
      <Include path="Menu/Tasks/GPO_Pack_Novice" name="Pack0"/>
      <Include path="Menu/Tasks/GPO_Pack_Novice" name="Pack1"/>
      <Include path="Menu/Tasks/GPO_WelfarePack_Novice" name="Gift0"/>
    </Node>
  </Edit>
</Include>)xml";

/// The two timed-login supplies, one to claim and one collected, with a piece of equipment among the goods.
constexpr std::string_view kSupplies = R"xml(
<Include path="Kit/Page" name="UI_TimingLoginShowcase" title="Kit_Showcase">
  <UI_TimingLoginShowcase/>
  <Edit node="Body">
    <Node name="Column" anchor="stretch">
      <ColumnLayout spacing="16" align="top" childWidth="eOwn" childHeight="eOwn"/>
      <Include path="Menu/Tasks/TimingLogin_Supply" name="Noon"/>
      <Include path="Menu/Tasks/TimingLogin_Supply" name="Night" title="TimingLogin_Night"/>
      <Include path="Menu/Tasks/TimingLogin_Supply" name="Later"/>
    </Node>
  </Edit>
</Include>)xml";

// The rewards are the same for each row, so chests built from it differ only in their index and in
// the activity they need.
std::shared_ptr<DailyExpAward> Daily(int index, int need) {
    auto row = std::make_shared<DailyExpAward>();
    row->mIndex_ = index;
    row->mNeedExp_ = need;
    row->mAwardList_ = {{11, 4, 2000}, {11, 5, 20}};
    return row;
}

// Points chests likewise differ only in the count they need.
std::shared_ptr<TaskIntegralData> Points(int need) {
    auto row = std::make_shared<TaskIntegralData>();
    row->mIntegralCount_ = need;
    row->mRewardList_ = {{11, 5, 50}};
    return row;
}

// The goal is compared with the count that the task book holds for the type, so the caller picks
// the task's state by choosing a goal below, at or above that count.
std::shared_ptr<SingleTaskData> Task(NoviceSevenDayTaskType type, int goal) {
    auto task = std::make_shared<SingleTaskData>();
    task->mName_ = "Ladder_Claim";
    task->mTaskType_ = type;
    task->mCompleteCount_ = goal;
    task->mGetScoreCount_ = 10;
    task->mRewardList_ = {{11, 4, 5000}, {11, 5, 30}, {11, 7, 2}};
    return task;
}

// All the state is written at the top of Init, before the first cell is filled, so that a cell
// which reads it in InitWithData finds it ready.
class UI_TaskCellsShowcase final : public UI_WindowBase {
public:
    void Init() override {
        // The value 45 lies past the needs of 20 and 40 and short of 60 and 100. With index 0
        // listed as rewarded, New0 is claimed, New1 and Old0 are ready, and New2 and Old1 stay
        // shut.
        Manager<DailyActivity>().mDailyTaskActiveValue = 45;
        Manager<DailyActivity>().mDailyTaskRewardIndexes = {0};
        TaskBook& book = Running<TaskBook>();
        // With 60 points the chest that needs 50 is reached and the one that needs 100 is not.
        book.mAllGetTaskIntegral_ = 60;
        // Four entries cover the indexes 2 and 3 that the novice chests pass, and none is
        // collected yet.
        book.mGetTaskIntegralReward_.assign(4, false);
        // The list is sized to the number of days first, because the loop below only writes into
        // days that exist.
        book.mIsGetRewardByNoviceTaskIndex_.assign(TaskBook::kNoviceDays, {});
        for (auto& day : book.mIsGetRewardByNoviceTaskIndex_)
            for (int task = 0; task < TaskBook::kNoviceTasksPerDay; ++task) day[task] = task == 13;
        // Both packs share this count of 3: Pack0 with its goal of 5 is still under way, while
        // Pack1 with its goal of 3 is exactly met and can be claimed.
        book.mCompleteCountByTaskType_[NoviceSevenDayTaskType::NST_eCompleteNormalMode] = 3;
        Cell<Icon_NewActivity_ChestSAComponent>("New0")->InitWithData(Daily(0, 20), 0);
        Cell<Icon_NewActivity_ChestSAComponent>("New1")->InitWithData(Daily(1, 40), 1);
        Cell<Icon_NewActivity_ChestSAComponent>("New2")->InitWithData(Daily(2, 60), 2);
        Cell<Icon_ActivityChestSAComponent>("Old0")->InitWithData(Daily(3, 40), 3);
        Cell<Icon_ActivityChestSAComponent>("Old1")->InitWithData(Daily(4, 100), 4);
        Cell<Icon_ActivityChest_NoviceSAComponent>("Novice2")->InitWithData(Points(50), 2);
        Cell<Icon_ActivityChest_NoviceSAComponent>("Novice3")->InitWithData(Points(100), 3);
        Cell<Pack_NoviceSAComponent>("Pack0")->InitWithData(Task(NoviceSevenDayTaskType::NST_eCompleteNormalMode, 5), 2,
                                                            1);
        Cell<Pack_NoviceSAComponent>("Pack1")->InitWithData(Task(NoviceSevenDayTaskType::NST_eCompleteNormalMode, 3), 3,
                                                            1);
        Cell<WelfarePack_NoviceSAComponent>("Gift0")->InitWithData(Task(NoviceSevenDayTaskType::NST_eHalfPriceGift, 60),
                                                                   12, 1);
    }

private:
    // The node that is found is used at once, without a test, so the name must be one that the XML
    // gives and the node must carry a component of type T.
    template <class T>
    Handle<T> Cell(std::string_view name) {
        return GetNode().FindDescendant(name)->GetComponent<T>();
    }
};

// Shows one supply open now and unclaimed, the same one already collected, and one whose hours
// have not begun.
class UI_TimingLoginShowcase final : public UI_WindowBase {
public:
    void Init() override {
        using enum TimedLogin::TimingloginType;
        // The clock is read once, so that all the times below are offsets from the same moment.
        // They are in milliseconds: 3'600'000 is one hour, and mOpen runs from an hour ago to an
        // hour ahead.
        const int64_t now = Calendar::GetTimeStamp(true);
        mOpen.set_starttime(now - 3'600'000);
        mOpen.set_endtime(now + 3'600'000);
        mOpen.set_gold(20000);
        mOpen.set_diamond(50);
        auto* keys = mOpen.add_goods();
        // This gives 110007, made from the same pair 11 and 7 that stands among the rewards in
        // Task.
        keys->set_itemid(11 * 10000 + 7);
        keys->set_count(2);
        // The copy is taken after the gold, gems and goods are set, so that mLater carries them
        // too and only its times need changing.
        mLater = mOpen;
        // Seven to nine hours ahead, so the supply is not open while the test runs.
        mLater.set_starttime(now + int64_t{7} * 3'600'000);
        mLater.set_endtime(now + int64_t{9} * 3'600'000);
        // A claim stamped now falls inside mOpen's hours, which makes the Night row collected. It
        // has to be stored before that row is filled, and it leaves the Noon stamp alone.
        Manager<TimedLogin>().SetLastTimingLoginTimestamp(eNight, static_cast<uint64_t>(now));
        Row("Noon")->Init(&mOpen, eNoon);
        Row("Night")->Init(&mOpen, eNight);
        Row("Later")->Init(&mLater, eNoon);
    }

private:
    Handle<TimingLogin_SupplySAComponent> Row(std::string_view name) {
        return GetNode().FindDescendant(name)->GetComponent<TimingLogin_SupplySAComponent>();
    }

    // The rows are given the addresses of these messages, so they are members, which live as long
    // as the window, and not locals of Init.
    KAC mOpen;
    KAC mLater;
};

}  // namespace

// The registered names are the ones that the XML uses as component tags and that the test passes
// to CreateAndAddWindowByName.
REGISTER_CLASS(UI_TaskCellsShowcase, UI_WindowBase);
REGISTER_CLASS(UI_TimingLoginShowcase, UI_WindowBase);

TEST_CASE("the task windows' cells draw finished in each state that a player meets") {
    NewPlayer game;
    // Both files are added before the game starts, each named after the window that is opened from
    // it.
    game.AddFile("Windows/Test/UI_TaskCellsShowcase.xml", kShowcase);
    game.AddFile("Windows/Test/UI_TimingLoginShowcase.xml", kSupplies);
    game.Start();
    const Handle<Node> window = UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_TaskCellsShowcase");
    // The window is dereferenced below, so the test stops here if it did not open.
    REQUIRE(window);
    game.RunSeconds(1.5);
    const std::vector<std::string> faults = WindowFaults(*window);
    // A CHECK does not end the test, so the picture below is still saved when there are faults,
    // which are listed one to a line.
    CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
    if (const auto gallery = GalleryFolder()) Screenshot().Save(*gallery / "UI_TaskCellsShowcase.png");
    // The first window is taken away and given a moment to go, so that the second is judged and
    // pictured without it.
    UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
    game.RunSeconds(0.2);

    const Handle<Node> supplies = UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_TimingLoginShowcase");
    REQUIRE(supplies);
    game.RunSeconds(1.5);
    const std::vector<std::string> supplyFaults = WindowFaults(*supplies);
    CHECK_MESSAGE(supplyFaults.empty(), Join(supplyFaults, "\n"));
    if (const auto gallery = GalleryFolder()) Screenshot().Save(*gallery / "UI_TimingLoginShowcase.png");
}
