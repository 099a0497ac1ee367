/*
 * Plays the first week's window on a chosen day: which days are open, the rows of tasks, the
 * claims, the points and chests, and the choice of equipment at the end. The Week fixture puts the
 * player on that day with fresh tasks and no points, and then opens the window. The tests work the
 * window's toggles and buttons, let frames run, and compare what it shows with the task book. Days
 * count from 1 in the window but from 0 in the task book.
 */
#include <doctest/doctest.h>

#include <algorithm>
#include <cfloat>

#include "data/equipment/BaseEquipmentData.h"
#include "data/tasks/NoviceTaskData.h"
#include "engine/render/assets/Sprite.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "game/session/SessionFlags.h"
#include "game/sync/LoginState.h"
#include "game/sync/TaskBook.h"
#include "support/Screenshot.h"
#include "support/game/NewPlayer.h"
#include "support/ui/WindowCheck.h"
#include "ui/activities/novice/Day_NoviceSAComponent.h"
#include "ui/activities/novice/UI_Novice7Days.h"
#include "ui/menu/tasks/NoviceTaskCell.h"
#include "ui/menu/tips/UI_Tips_Common.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

// One player on one day of the first week. The session flag is off for as long as this object
// lives, so it must outlive all use of the window.
struct Week {
    NewPlayer game;
    explicit Week(int day) {
        game.Start();
        *SessionFlags::IsUseTcp = false;
        TaskBook& book = Running<TaskBook>();
        book.mCurDayIndex_ = day;
        book.InitAllNoviceTaskData();
        // Cleared after the tasks are built, so that a claim's points can be compared with an
        // exact total.
        book.mAllGetTaskIntegral_ = 0;
        // Today ends three hours from now, in milliseconds: 3 * 3,600,000 = 10,800,000.
        Manager<LoginState>().mDayOverTIme_ =
            static_cast<uint64_t>(Calendar::GetTimeStamp(true)) + uint64_t{3} * 3'600'000;
    }
    // The flag is static, so it is turned on again for the tests that follow.
    ~Week() { *SessionFlags::IsUseTcp = true; }

    // Runs 0.6 seconds before handing over the window, so the rows and cells are there to read. A
    // window that did not open ends the test here.
    Handle<UI_Novice7Days> Open() {
        const auto window = UI_Manager::Open<UI_Novice7Days>();
        game.RunSeconds(0.6);
        REQUIRE(window);
        return window;
    }
    // Finds the cell by the day it reports, not by its place among the children. The handle is
    // empty when no cell has that day, so a caller must know that the day exists.
    static Handle<Day_NoviceSAComponent> DayCell(const UI_Novice7Days& window, int day) {
        for (const auto& cell : window.GetNode().GetComponentsInChildren<Day_NoviceSAComponent>())
            if (cell->Day() == day) return cell;
        return {};
    }
};

// Gives an empty text when no tip is up on the topmost layer, so a comparison fails cleanly
// instead of reading a missing window.
std::string LastTip() {
    const auto tip = UI_Manager::GetInstance()->GetWindow<UI_Tips_Common>(UI_Tips_Common::NAME, UILayer::kTopMost);
    return tip ? tip->GetNode().FindDescendant("Text_TMP_Tips")->GetComponent<Text>()->GetText() : std::string();
}

}  // namespace

TEST_CASE("on the third day of the first week the later days are masked, and a tap on one says when it opens") {
    Week week(3);
    const auto window = week.Open();
    CHECK(window->ChosenDay() == 3);
    REQUIRE(Week::DayCell(*window, 3));
    CHECK(Week::DayCell(*window, 3)->IsOn());
    for (int day = 1; day <= 7; ++day) {
        CAPTURE(day);
        // On day 3, days 1 to 3 are open and 4 to 7 are masked; today itself is not.
        CHECK(Week::DayCell(*window, day)->Mask_Lock->GetNode().IsActiveSelf() == (day > 3));
    }
    Week::DayCell(*window, 5)->Mask_Lock->OnClick();
    week.game.Step(2);
    CHECK(LastTip() == "This day opens in 4 days.");
    // Day 1's benefits, then its challenges in the same rows, then back: the surplus rows hide.
    Week::DayCell(*window, 1)->Toggle_Day->SetOn(true);
    week.game.Step();
    CHECK(window->ChosenDay() == 1);
    const auto shown = [&] {
        int count = 0;
        // Rows are reused between tabs and the spare ones are hidden, so the list's size says
        // nothing about how many tasks show. Empty handles are passed over.
        for (const auto& row : window->TaskRows()) count += row && row->GetNode().IsActiveSelf() ? 1 : 0;
        return count;
    };
    CHECK(shown() == 2);
    window->GetNode().FindDescendant("Toggle_Group1")->GetComponent<Toggle>()->SetOn(true);
    week.game.Step();
    // The task book counts days from 0, so day 1 is index 0.
    CHECK(shown() == static_cast<int>(Running<TaskBook>().GetOneDayNoviceTaskData(0)->mExploreChalleng_.size()));
    // The challenges must outnumber the two benefits, or going back would leave no surplus row to
    // hide.
    CHECK(shown() > 2);
    window->GetNode().FindDescendant("Toggle_Group0")->GetComponent<Toggle>()->SetOn(true);
    week.game.Step();
    CHECK(shown() == 2);
}

TEST_CASE("the first week's timer counts the days after today and the hours of today, as every event's own does") {
    Week week(3);
    // Replaces the fixture's time with three hours and ten minutes. The ten minutes keep the hour
    // count at 3 while the window opens; on day 3 the days after today are 7 - 3 = 4.
    Manager<LoginState>().mDayOverTIme_ =
        static_cast<uint64_t>(Calendar::GetTimeStamp(true)) + uint64_t{3} * 3'600'000 + uint64_t{600'000};
    const auto window = week.Open();
    // Four whole days after today, and three hours of it: the units held by no-break spaces.
    CHECK(window->GetNode().FindDescendant("Text_CountDown")->GetComponent<Text>()->GetText() ==
          "Ends in 4\u00A0d\u00A03\u00A0h");
}

TEST_CASE("claiming the first day's login task raises the week's points by its ten") {
    Week week(3);
    const auto window = week.Open();
    // The window opens on day 3, so day 1 has to be chosen to bring its tasks into the rows.
    Week::DayCell(*window, 1)->Toggle_Day->SetOn(true);
    week.game.Step();
    REQUIRE_FALSE(window->TaskRows().empty());
    const auto login = window->TaskRows().front();
    REQUIRE(login);
    // The task must be ready to claim before the tap, or the tap would prove nothing.
    REQUIRE(login->Btn_Claim->GetNode().IsActiveSelf());
    login->Btn_Claim->OnClick();
    week.game.RunSeconds(1);
    // The task book's total and the label are checked apart: the first shows that the claim
    // counted, the second that the window was redrawn.
    CHECK(Running<TaskBook>().mAllGetTaskIntegral_ == 10);
    CHECK(window->GetNode().FindDescendant("Text_Points")->GetComponent<Text>()->GetText() == "10");
    // Both indexes count from 0: the first day's first task.
    CHECK(Running<TaskBook>().IsGetOneDayRewardByNoviceTaskIndex(0, 0));
}

TEST_CASE("the last chest's choice offers only the pieces of the chosen kind") {
    Week week(7);
    const auto window = week.Open();
    // Opens the choice directly, without earning the last chest's points first.
    window->ShowChooseEpicEquipUI();
    week.game.Step(2);
    REQUIRE(window->SelectedEquip());
    // The choice starts on weapons, with a piece already selected.
    CHECK(window->SelectedEquip()->mGoodType_ == GoodType::eWeapon);
    window->GetNode().FindDescendant("Toggle_Equip3")->GetComponent<Toggle>()->SetOn(true);
    week.game.Step(2);
    // Changing the kind must also replace the selected piece, not leave the weapon chosen under
    // another kind's list.
    REQUIRE(window->SelectedEquip());
    CHECK(window->SelectedEquip()->mGoodType_ == GoodType::eWingman);
    std::vector<std::string> faults = WindowFaults(window->GetNode());
    CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
    if (const auto gallery = GalleryFolder()) Screenshot().Save(*gallery / "UI_Novice7Days_Choice.png");
    window->ChooseEquip();
    week.game.RunSeconds(1);
    CHECK_FALSE(window->GetNode().FindDescendant("Panel_ChooseEquip")->IsActiveSelf());
}

TEST_CASE("the first week's window draws finished on a day a player meets") {
    Week week(2);
    const auto window = week.Open();
    week.game.RunSeconds(1.5);
    const std::vector<std::string> faults = WindowFaults(window->GetNode());
    CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
    if (const auto gallery = GalleryFolder()) Screenshot().Save(*gallery / "UI_Novice7Days.png");
}

TEST_CASE("the first week's chests show their points above the points bar, clear of it") {
    Week week(2);
    const auto window = week.Open();
    const Rect bar = window->GetNode().FindDescendant("Bar_Points")->GetComponent<UiRect>()->ScreenRect();
    int chests = 0;
    for (const Handle<Node>& chest : window->GetNode().FindDescendant("ChestRoot")->Children()) {
        const Handle<Node> points = chest->FindDescendant("Text_ActivityNum_Chest");
        // Children that are hidden or carry no points label are not chests to measure.
        if (!chest->IsActive() || !points) continue;
        ++chests;
        CAPTURE(points->GetComponent<Text>()->GetText());
        CHECK(points->GetComponent<UiRect>()->ScreenRect().y >= bar.Max().y);
    }
    // Makes sure the loop measured all four chests and did not pass by skipping them.
    CHECK(chests == 4);
}

TEST_CASE("the rows that one tab of the first week leaves to the next show their goods inside themselves") {
    Week week(2);
    const auto window = week.Open();
    // Run once on the tab that opens and once after the switch, when the same rows hold other
    // tasks and their goods must have been laid out anew.
    const auto goodsInRows = [&] {
        for (const auto& row : window->TaskRows()) {
            if (!row || !row->GetNode().IsActive()) continue;
            const Rect inside = row->GetComponent<UiRect>()->ScreenRect();
            for (const auto& cell : row->GoodsCells()) {
                if (!cell || !cell->GetNode().IsActive()) continue;
                const Rect goods = cell->GetComponent<UiRect>()->ScreenRect();
                CAPTURE(row->Text_Title->GetText());
                // The four checks are the left, lower, right and upper edges, so goods that stick
                // out on one side fail.
                CHECK(goods.x >= inside.x);
                CHECK(goods.y >= inside.y);
                CHECK(goods.x + goods.width <= inside.x + inside.width);
                CHECK(goods.y + goods.height <= inside.y + inside.height);
            }
        }
    };
    goodsInRows();
    window->GetNode().FindDescendant("Toggle_Group1")->GetComponent<Toggle>()->SetOn(true);
    week.game.RunSeconds(1);
    goodsInRows();
}

TEST_CASE(
    "under the first day's two benefits the page's foot shows a piece of each kind that the last chest offers, and "
    "the days' pictures lead to the last") {
    Week week(1);
    const auto window = week.Open();
    const Node& root = window->GetNode();
    const Handle<Node> prize = root.FindDescendant("Prize");
    REQUIRE(prize);
    REQUIRE(prize->IsActive());
    CHECK(root.FindDescendant("Text_PrizePoints")->GetComponent<Text>()->GetText() == "100");
    int pieces = 0;
    for (const Handle<Node>& piece : root.FindDescendant("PrizeRoot")->Children()) pieces += piece->IsActive() ? 1 : 0;
    CHECK(pieces == 4);
    // The two rows and the foot leave no stretch of the page bare between them.
    const Rect foot = prize->GetComponent<UiRect>()->ScreenRect();
    // Starts at the largest float so that the first row measured always replaces it.
    float gap = FLT_MAX;
    int rows = 0;
    for (const auto& row : window->TaskRows()) {
        if (!row || !row->GetNode().IsActive()) continue;
        ++rows;
        const Rect placed = row->GetComponent<UiRect>()->ScreenRect();
        // The larger difference is the space between the row and the foot, whichever is on top.
        // With the foot from 100 to 300 and a row from 340 to 440, they are 100 - 440 = -340 and
        // 340 - 300 = 40, so 40. The smallest over the rows is that of the nearest one.
        gap = std::min(gap, std::max(foot.Min().y - placed.Max().y, placed.Min().y - foot.Max().y));
    }
    REQUIRE(rows == 2);
    CHECK(gap < 80.f);
    // The days' pictures grow richer towards the week's end.
    const auto pictureOf = [&](int day) { return Week::DayCell(*window, day)->Icon_Day->GetSprite()->name; };
    // Days 1 and 2 share a picture, while day 4 differs from day 1 and day 7 from day 4, so there
    // are at least two changes on the way.
    CHECK(pictureOf(1) == pictureOf(2));
    CHECK(pictureOf(4) != pictureOf(1));
    CHECK(pictureOf(7) != pictureOf(4));
}
