/*
 * Opens the result window of a finished sweep in a running game and compares the wallet, the task
 * counts, the rank and the window's own texts before and after. One call to Show grants goods,
 * experience and task counts at once, while the window then counts the experience up frame by
 * frame and pauses for a level-up window. The helpers read the live task book, so a test takes its
 * starting values before it shows the result. Each result is closed before the next is shown,
 * because the window changes the time scale that the whole game shares.
 */
#include <doctest/doctest.h>

#include "data/items/ItemData.h"
#include "data/tasks/DailyTaskType.h"
#include "data/tasks/NoviceTaskData.h"
#include "data/tasks/RecurringTask.h"
#include "engine/core/runtime/Time.h"
#include "engine/ui/canvas/UiRect.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Wallet.h"
#include "game/sync/TaskBook.h"
#include "game/sync/Tips.h"
#include "support/game/NewPlayer.h"
#include "ui/battle/rewards/UI_LevelUp_Reward.h"
#include "ui/modes/sweep/UI_Sweep_Over.h"
#include "whole/ui/menu/play/PlayPageFixture.h"

namespace {

// Gives -1 when the book holds no such task or an empty entry, which a count cannot be. The tests
// use that to skip the comparison on a day without the task.
int Daily(DailyTaskType type) {
    const auto* task = Running<TaskBook>().GetDailyTaskDic().TryGet(type);
    return task && *task ? (*task)->mAchiveCount_ : -1;
}

/// What the day's task of that kind shows after `added` more, as it counts no further than its goal.
int DailyAfter(DailyTaskType type, int before, int added) {
    // Unlike Daily, this reads the task without testing it, so it may be called only once Daily
    // has given 0 or more. With a goal of 3, a count of 2 and 3 added, the result is 3 and not 5.
    const auto* task = Running<TaskBook>().GetDailyTaskDic().TryGet(type);
    return std::min(before + added, (*task)->mGoalCount_);
}

// A closed window, a missing node and a hidden node all give false, so a false answer alone does
// not prove that the node exists.
bool Shown(std::string_view name) {
    const auto window = UI_Manager::Find<UI_Sweep_Over>();
    const Handle<Node> node = window ? window->GetNode().FindDescendant(name) : Handle<Node>();
    return node && node->IsActive();
}

// Also -1 for a task that is not there. The checks add to this count without a cap, unlike the
// daily one.
int Weekly(DailyTaskType type) {
    const auto* task = Running<TaskBook>().GetWeekTaskData().TryGet(type);
    return task && *task ? (*task)->mAchiveCount_ : -1;
}

// A kind that has no entry yet counts as 0, so a first completion reads as a step from 0 to 1.
int Novice(NoviceSevenDayTaskType type) {
    const auto* count = Running<TaskBook>().GetAllCompleteCountBySevenDayTaskType().TryGet(type);
    return count ? *count : 0;
}

/// The rank one level up, with `missing` points to go to the next.
void RankShort(int level, int missing) {
    // Writes the rank fields directly, without going through any gain of experience, so no
    // level-up is set off here. `missing` must not exceed what the level needs, or the experience
    // would be negative.
    PlayerProgress& progress = Running<PlayerProgress>();
    progress.mRankLevel_ = level;
    progress.mRankExp_ = PlayerProgress::GetRankUpgradeExp(level) - missing;
}

}  // namespace

// Rank 4 lacks 900 points and the sweep brings 1000, so the count crosses one level and has 100
// left over. That one crossing lets the test look at the window before, during and after the
// level-up.
TEST_CASE("a sweep's result grants its goods, counts the tasks, and counts the experience through a level-up") {
    PlayPageFixture menu;
    Journey& game = menu.game;
    // Opened before the first reading of the novice count, so that both readings are taken with
    // the activity running.
    Running<TaskBook>().IsOpenNoviceTaskActivity(true);
    RankShort(4, 900);
    const int need = PlayerProgress::GetRankUpgradeExp(4), next = PlayerProgress::GetRankUpgradeExp(5);
    const int gold = Running<Wallet>().GoldCount();
    const int materials = NewPlayer::CountOf(ItemType::eMaterialWeapon);
    const int daily = Daily(DailyTaskType::ePlayNormalGame), weekly = Weekly(DailyTaskType::ePlayNormalGame);
    const int sweeps = Novice(NoviceSevenDayTaskType::NST_eSweepTimes);

    // Three campaign sweeps claimed at once.
    const auto window = UI_Sweep_Over::Show(
        SweepType::ST_MainTrace, {ItemData::CreateGoldItem(500), ItemData::Create(ItemType::eMaterialWeapon, 3)}, 1000,
        0, 3);
    REQUIRE(window);
    // One frame is enough for the checks that follow: the goods and counts do not wait for the
    // experience bar to finish.
    game.Step();
    CHECK(Running<Wallet>().GoldCount() == gold + 500);
    CHECK(NewPlayer::CountOf(ItemType::eMaterialWeapon) == materials + 3);
    // Skipped when the day has no such task; otherwise three sweeps add 3, up to the task's goal.
    if (daily >= 0)
        CHECK(Daily(DailyTaskType::ePlayNormalGame) == DailyAfter(DailyTaskType::ePlayNormalGame, daily, 3));
    if (weekly >= 0) CHECK(Weekly(DailyTaskType::ePlayNormalGame) == weekly + 3);
    // The novice task counts claims and not sweeps: three sweeps claimed together add 1 here,
    // while the weekly task above gains 3.
    CHECK(Novice(NoviceSevenDayTaskType::NST_eSweepTimes) == sweeps + 1);
    CHECK(Shown("Text_Sweep_MopUp"));
    CHECK_FALSE(Shown("Text_Sweep_LevelName"));
    // The player holds the new rank at once; the bar starts from the old one.
    CHECK(Running<PlayerProgress>().mRankLevel_ == 5);
    // 1000 gained less the 900 that were missing leaves 100 in the new rank.
    CHECK(Running<PlayerProgress>().mRankExp_ == 100);
    // The window shows a rank one higher than its stored number, so the old rank 4 reads as 5, and
    // the 6 further down is the stored rank 5.
    CHECK(game.Read("UI_Sweep_Over/Text_TMP_Level") == "5");

    // 400 and 400, then the 100 that fill the level; the bar waits full for the level-up.
    game.WaitFor(UI_LevelUp_Reward::kName);
    CHECK(game.Read("UI_Sweep_Over/Text_TMP_LevelExp") == Format("{0}/{1}", need, need));
    CHECK(game.Read("UI_Sweep_Over/Text_TMP_Level") == "6");
    // 100 points are still to be counted after the level-up, so the window must not let itself be
    // closed yet.
    CHECK_FALSE(window->CanQuit());
    game.Tap("UI_LevelUp_Reward/Text_TMP_Level");
    game.WaitUntilGone(UI_LevelUp_Reward::kName);
    REQUIRE(game.RunUntil([&] { return window->CanQuit(); }, 10));
    CHECK(game.Read("UI_Sweep_Over/Text_TMP_LevelExp") == Format("100/{0}", next));
    // One cell for each reward in the list: the three materials share a single cell beside the
    // gold.
    CHECK(window->ItemCells().size() == 2);
    game.Tap("UI_Sweep_Over/Btn_Ok");
    game.WaitUntilGone(UI_Sweep_Over::kName);
    // Nothing more comes when it has gone.
    CHECK(Running<Wallet>().GoldCount() == gold + 500);
}

TEST_CASE("a sweep's result names its mode and counts its tasks") {
    // One sweep mode with the title and the tasks expected of it. The level counts from zero, so
    // the zone given as 2 is titled with 3. An empty `novice` means that no novice task besides
    // the sweep count is checked.
    struct Case {
        SweepType type;
        int level;
        std::string name;
        DailyTaskType daily;
        std::optional<NoviceSevenDayTaskType> novice;
    };
    using enum NoviceSevenDayTaskType;
    PlayPageFixture menu;
    Journey& game = menu.game;
    const Case cases[] = {
        {SweepType::ST_endless, 0, Tips::GetShowText(80), DailyTaskType::ePlayEndlessGame, NST_ePlayEndlessGame},
        {SweepType::ST_bossRush, 0, Tips::GetShowText(103), DailyTaskType::ePlayActivityGame, std::nullopt},
        {SweepType::ST_annihulate, 0, Tips::GetShowText(101), DailyTaskType::ePlayActivityGame, NST_ePlayActivityGame},
        {SweepType::ST_chase, 0, Tips::GetShowText(102), DailyTaskType::ePlayActivityGame, NST_ePlayActivityGame},
        {SweepType::ST_illegalZone, 2, Format(Tips::GetShowText(105), 3), DailyTaskType::ePlayActivityGame,
         NST_ePlayIllegalWarZone},
    };
    Running<TaskBook>().IsOpenNoviceTaskActivity(true);
    // The expected names come from the same text table that the window uses, so comparing them
    // would also pass with blank texts. This one literal shows that the table is loaded and in
    // English.
    CHECK(Tips::GetShowText(80) == "Endless");
    for (const Case& given : cases) {
        CAPTURE(static_cast<int>(given.type));
        // Read again for each case, since several modes add to the same activity task and the
        // counts carry over from one pass to the next.
        const int daily = Daily(given.daily), weekly = Weekly(given.daily);
        const int novice = given.novice ? Novice(*given.novice) : 0;
        const int sweeps = Novice(NST_eSweepTimes);
        // The total runs across ranks, so it grows by exactly 30 even when the sweep brings a
        // level-up, where the experience within the rank would start again.
        const int exp = Running<PlayerProgress>().GetTotalExpVal();
        REQUIRE(UI_Sweep_Over::Show(given.type, {ItemData::CreateGoldItem(10)}, 30, given.level, 1));
        game.Step();
        CHECK(game.Read("UI_Sweep_Over/Text_Sweep_LevelName") == given.name);
        if (daily >= 0) CHECK(Daily(given.daily) == DailyAfter(given.daily, daily, 1));
        if (weekly >= 0) CHECK(Weekly(given.daily) == weekly + 1);
        if (given.novice) CHECK(Novice(*given.novice) == novice + 1);
        CHECK(Novice(NST_eSweepTimes) == sweeps + 1);
        CHECK(Running<PlayerProgress>().GetTotalExpVal() == exp + 30);
        // Back before the end hurries; back at the end closes.
        game.PressBack();
        game.Step();
        CHECK(Time::Scale() == doctest::Approx(UI_Sweep_Over::kFastTimeScale));
        REQUIRE(game.RunUntil(
            [&game] {
                // A rank gained on the way waits for its tap.
                if (game.IsOpen(UI_LevelUp_Reward::kName)) game.Tap("UI_LevelUp_Reward/Text_TMP_Level");
                // The handle is used without a test: the window has to stay open through the
                // hurried count, and only the second press of back may close it.
                return UI_Manager::Find<UI_Sweep_Over>()->CanQuit();
            },
            10));
        game.PressBack();
        game.WaitUntilGone(UI_Sweep_Over::kName);
        // Closing must give back the normal speed, or the next case would start already hurried.
        CHECK(Time::Scale() == doctest::Approx(1.f));
    }
}

TEST_CASE("at the highest rank the sweep's bar stops full, and a tap hurries the count") {
    PlayPageFixture menu;
    Journey& game = menu.game;
    PlayerProgress& progress = Running<PlayerProgress>();
    // 50 points short of the last rank, against 5000 gained: 4950 are left with no further level
    // to fill.
    RankShort(progress.mMaxRankLevel_ - 1, 50);
    const auto window = UI_Sweep_Over::Show(SweepType::ST_MainTrace, {}, 5000, 0, 1);
    REQUIRE(window);
    game.Step();
    game.Tap("UI_Sweep_Over/Panel_CanTap");
    CHECK(window->IsFast());
    // The one level that is left is shown, then nothing more.
    game.WaitFor(UI_LevelUp_Reward::kName);
    game.Tap("UI_LevelUp_Reward/Text_TMP_Level");
    REQUIRE(game.RunUntil([&] { return window->CanQuit(); }, 10));
    CHECK_FALSE(game.IsOpen(UI_LevelUp_Reward::kName));
    // The same step of one between stored and shown rank holds at the top.
    CHECK(window->ShownLevel() == progress.mMaxRankLevel_ + 1);
    CHECK(window->ItemCells().empty());
}

TEST_CASE("a sweep's rewards box ends under its rows, however many rewards it holds, with the button under it") {
    PlayPageFixture menu;
    Journey& game = menu.game;
    // Several list lengths, so that the box has to fit its height to the rows and cannot pass with
    // one fixed size.
    for (const int count : {3, 6, 10}) {
        CAPTURE(count);
        std::vector<std::shared_ptr<BaseItemData>> rewards;
        for (int i = 0; i < count; ++i) rewards.push_back(ItemData::CreateGoldItem(100 + i));
        // No experience is given, so no level-up window can come between and cover the box.
        const auto window = UI_Sweep_Over::Show(SweepType::ST_MainTrace, rewards, 0, 0, 1);
        REQUIRE(window);
        REQUIRE(game.RunUntil([&] { return window->CanQuit(); }, 10));
        const Node& root = window->GetNode();
        // The named node must exist, as it is used untested. In these rectangles y grows upwards:
        // `y` is the lower edge and Max().y the upper.
        const auto rectOf = [&](std::string_view name) { return UiRect::Of(*root.FindDescendant(name)).ScreenRect(); };
        const Rect box = rectOf("Rewards");
        const Rect frame = rectOf("Panel");
        // Starts at the box's top and is lowered by each active cell; hidden cells are passed
        // over, since they take up no visible row.
        float lowest = box.Max().y;
        for (const Handle<Node>& cell : root.FindDescendant("Content_Nromal")->Children())
            if (cell->IsActive()) lowest = std::min(lowest, UiRect::Of(*cell).ScreenRect().y);
        CHECK(lowest >= box.y);
        // With the box's lower edge at 300, a last row that ends at 320 passes, while one that
        // ends at 345 leaves too much empty space.
        CHECK(lowest - box.y < 40.f);
        CHECK(rectOf("Btn_Ok").Max().y <= box.y);
        CHECK(frame.y >= 0.f);
        // Together with the check before it, this keeps the whole frame between 0 and 1280, the
        // height of the screen.
        CHECK(frame.Max().y <= 1280.f);
        game.Tap("UI_Sweep_Over/Btn_Ok");
        game.WaitUntilGone(UI_Sweep_Over::kName);
    }
}
