/*
 * Opens the activities hub as a new player sees it and checks its tabs, its go-to panel and its
 * page of timed events. A test first puts the events' running times into the shared offers, then
 * opens the hub and lets the game run, since the window and its page are read only after some
 * frames. The layout tests compare screen rectangles, in which y grows upwards: a thing stands
 * above another when its y is at least the other's Max().y. Times are in milliseconds, and the
 * calendar under test holds seven days with today at index 2.
 */
#include <doctest/doctest.h>

#include <fmt/format.h>

#include "engine/ui/canvas/UiRect.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "game/session/TutorialFlags.h"
#include "game/sync/PersonFields.h"
#include "game/sync/TaskBook.h"
#include "game/sync/TimedOffers.h"
#include "protocol/common/Draws.pb.h"
#include "support/Screenshot.h"
#include "support/game/NewPlayer.h"
#include "support/ui/WindowCheck.h"
#include "ui/activities/hub/UI_Exciting_Activities.h"
#include "ui/activities/hub/WonderfulActivity_ExSAComponent.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

// A node that is not found counts as not shown, so a false result alone does not prove that the
// node exists. The go-to panel's test therefore also checks the same name for true.
bool Shown(const Node& root, std::string_view name) {
    const auto node = root.FindDescendant(name);
    return node && node->IsActiveSelf();
}

/// The hub opened on its timed page while the dice board runs from one time to another (ms since the epoch).
Handle<UI_Exciting_Activities> OpenTimedPageWithDice(uint64_t start, uint64_t end) {
    // The tag, the timed activities' data and the dice times are all in place before the window
    // opens.
    Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
    Running<TaskBook>().InitTLActivityData();
    auto dice = std::make_shared<DiceConfigData>();
    dice->set_diceactivitystarttime(start);
    dice->set_diceactivityendtime(end);
    // The offers hold the shared object itself, so a test can hand the same times on to another
    // field afterwards.
    Running<TimedOffers>().mDiceConfigData_ = dice;
    // The handle comes back before any frame has run. Callers run the game for a second before
    // they read the page, its cells or its bars.
    return UI_Exciting_Activities::OpenAt(UI_Exciting_Activities::eWonderfulActivity);
}

/// The epic lotto running from one time to another (ms since the epoch).
void RunEpicLotto(uint64_t start, uint64_t end) {
    // This only fills in the offer and opens nothing; the tests call it before they open the hub.
    auto lotto = std::make_shared<EpicLotto>();
    lotto->set_starttime(start);
    lotto->set_endtime(end);
    Running<TimedOffers>().mEpicLotto = lotto;
}

}  // namespace

TEST_CASE("the hub's go-to panel opens for an activity's number and the back key closes it before the hub") {
    NewPlayer game;
    game.Start();
    const auto hub = UI_Exciting_Activities::OpenAt(UI_Exciting_Activities::eWonderfulActivity);
    game.RunSeconds(0.3);
    REQUIRE(hub);
    // The activity's number travels as text. "zero" is no number, so the panel must stay shut,
    // while "0" below is one and opens it.
    UI_Manager::Refresh("Show_WonderfulActivity_Goto", "zero");
    game.Step();
    CHECK_FALSE(Shown(hub->GetNode(), "GoTo_Event"));
    UI_Manager::Refresh("Show_WonderfulActivity_Goto", "0");
    game.Step();
    CHECK(Shown(hub->GetNode(), "GoTo_Event"));

    // The panel lies over the hub, so the first back key takes the panel and leaves the hub's
    // handle valid.
    BackKeyControl::GetInstance()->removeMostTopUIWindow();
    game.Step();
    CHECK(hub);
    CHECK_FALSE(Shown(hub->GetNode(), "GoTo_Event"));
    // With the panel gone, the hub is next in line. It gets half a second to close, after which
    // its handle tests false.
    BackKeyControl::GetInstance()->removeMostTopUIWindow();
    game.RunSeconds(0.5);
    CHECK_FALSE(hub);
}

TEST_CASE("the hub's paging arrows do nothing while every tab is in view") {
    NewPlayer game;
    game.Start();
    // Set before the hub opens, as in the other tests that look at its tabs.
    Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
    const auto hub = UI_Manager::Open<UI_Exciting_Activities>();
    REQUIRE(hub);
    // Only the timed events' tab is left, as for a player whom the other pages are not open to yet.
    for (const char* tab : {"DailyGift_Item", "FreeRewards_Item", "DailyReward_Item"})
        if (const auto node = hub->GetNode().FindDescendant(tab)) node->SetActive(false);
    game.RunSeconds(0.3);
    // One tab fits in the view, so there is nothing to page by and the step is exactly 0.
    CHECK(hub->PageStep() == 0.f);
    // The tap must be harmless with a step of 0: the hub is still there after it.
    hub->GetNode().FindDescendant("Btn_Right")->GetComponent<Button>()->OnClick();
    game.RunSeconds(0.3);
    CHECK(hub);
}

TEST_CASE("the hub's timed page lays a running event's bar over its days, and a tap on it shows the go-to panel") {
    NewPlayer game;
    game.Start();
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    constexpr uint64_t kDay = 86'400'000;
    // From this time yesterday to this time the day after tomorrow, the event touches four
    // calendar days: yesterday, today, tomorrow and the day after.
    const auto hub = OpenTimedPageWithDice(now - kDay, now + 2 * kDay);
    game.RunSeconds(1);
    REQUIRE(hub);
    // The page is dereferenced on the next line, so a missing one has to end the test here.
    REQUIRE(hub->CurrentPage());
    const auto page = hub->CurrentPage()->GetComponent<WonderfulActivity_ExSAComponent>();
    REQUIRE(page);
    REQUIRE(page->Days().size() == 7);
    // The seven days begin two days before today, so today is index 2 and yesterday index 1.
    CHECK(page->Days()[2]->TodayObj->IsActiveSelf());
    CHECK_FALSE(page->Days()[1]->TodayObj->IsActiveSelf());
    CHECK(page->CellOf(TLActivityType::eDice)->IsActiveSelf());
    // Only the dice were given times, so the schedule holds one type. The front() below relies on
    // there being a bar.
    REQUIRE(page->ScheduleTypes() == std::vector<TLActivityType>{TLActivityType::eDice});
    const auto& bar = page->Bars().front();
    const auto rect = bar->Progress_Bar->GetNode().GetComponent<UiRect>();
    // The bar covers days 1 to 4, four columns: 390 / 4 = 97.5 a day. Its left edge at 98 is about
    // one column in, just past day 0.
    CHECK(rect->Size().x == doctest::Approx(390.f));
    CHECK(rect->AnchoredPosition().x == doctest::Approx(98.f));
    if (const auto gallery = GalleryFolder()) Screenshot().Save(*gallery / "UI_Exciting_Activities.png");
    const std::vector<std::string> faults = WindowFaults(hub->GetNode());
    CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
    // A tap on the bar ends at the same panel that the refresh message opens in the first test.
    bar->Progress_Bar->OnClick();
    game.Step(2);
    CHECK(Shown(hub->GetNode(), "GoTo_Event"));
}

TEST_CASE("the hub's timed page ends an event's bar on the last day it runs, when it ends at midnight") {
    NewPlayer game;
    game.Start();
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    constexpr uint64_t kDay = 86'400'000;
    // From yesterday to the midnight that ends the day after tomorrow: the calendar's days 1 to 4, not 5.
    DateTime midnight = Calendar::TimestampToDateTime(static_cast<int64_t>(now));
    // Date() drops the time of day, so adding three days gives a midnight. If today is the 10th,
    // the event ends on the 13th at 00:00 and the 12th, index 4, is its last day. The reading is
    // local time, and DateTimeToTimestamp turns it back into milliseconds.
    midnight.reading = std::chrono::local_time<std::chrono::milliseconds>(midnight.Date() + std::chrono::days(3));
    const auto hub = OpenTimedPageWithDice(now - kDay, static_cast<uint64_t>(Calendar::DateTimeToTimestamp(midnight)));
    game.RunSeconds(1);
    REQUIRE(hub);
    const auto page = hub->CurrentPage()->GetComponent<WonderfulActivity_ExSAComponent>();
    REQUIRE(page);
    // Exactly one bar, since only the dice run; it also makes front() valid.
    REQUIRE(page->Bars().size() == 1);
    const auto rect = page->Bars().front()->Progress_Bar->GetNode().GetComponent<UiRect>();
    CHECK(rect->AnchoredPosition().x == doctest::Approx(98.f));
    // The same four columns as for an event that ends during day 4. Counting the 13th as well
    // would add a fifth column and make it about 487.5.
    CHECK(rect->Size().x == doctest::Approx(390.f));
}

TEST_CASE("opened on a tab that is not there, the hub shows the first tab that is, and its page") {
    NewPlayer game;
    game.Start();
    Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
    // Also when the chosen tab was to stand alone: the others stay, not an empty hub.
    for (const bool others : {true, false}) {
        // Names the failing pass in the report, as both passes run the same checks.
        CAPTURE(others);
        // The second argument says whether the other tabs are to stay beside the chosen one. With
        // false the chosen tab would be alone, and here that one is hidden.
        const auto hub = UI_Exciting_Activities::OpenAt(UI_Exciting_Activities::eLevelFund, others);
        game.RunSeconds(0.5);
        REQUIRE(hub);
        // A new player is not offered the level fund: its tab is there but not shown.
        REQUIRE(hub->TabAt(UI_Exciting_Activities::eLevelFund));
        // Guards the premise: were this tab shown, the hub would have no reason to fall back and
        // the checks below would prove nothing.
        REQUIRE_FALSE(hub->TabAt(UI_Exciting_Activities::eLevelFund)->IsActiveSelf());
        REQUIRE(hub->CurrentPage());
        CHECK(hub->CurrentPage()->IsActiveSelf());
        CHECK(hub->CurrentPage()->Name() == "WonderfulActivity_Ex");
        CHECK(hub->TabAt(UI_Exciting_Activities::eWonderfulActivity)->IsActiveSelf());
        // Both passes share one game, so the window is removed and two frames run before the next
        // pass opens a new one with the other argument.
        UI_Manager::GetInstance()->RemoveWindowByName("UI_Exciting_Activities", true);
        game.Step(2);
    }
}

TEST_CASE("the hub's timed page says under its bars that more events run than a new player may join yet") {
    NewPlayer game;
    game.Start();
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    constexpr uint64_t kDay = 86'400'000;
    // The epic lotto runs for everyone but a player of the first week.
    RunEpicLotto(now - kDay, now + kDay);
    // Set before the hub opens, so that the page first appears as it does in the first week, with
    // the lotto held back.
    Manager<PersonFields>().mIsNewUser7Day = true;
    const auto hub = OpenTimedPageWithDice(now - kDay, now + 2 * kDay);
    // New players have dice times of their own. They are copied after the helper because the
    // helper creates the object, yet before any frame runs. Without them the dice might not count
    // as running for this player, and the test needs a bar.
    Running<TimedOffers>().mNewUserDiceConfigData_ = Running<TimedOffers>().mDiceConfigData_;
    game.RunSeconds(1);
    REQUIRE(hub);
    const auto page = hub->CurrentPage()->GetComponent<WonderfulActivity_ExSAComponent>();
    REQUIRE(page);
    REQUIRE(page->MoreEvents);
    REQUIRE_FALSE(page->Bars().empty());
    CHECK(page->MoreEvents->IsActiveSelf());
    // A later sibling is laid out after the earlier ones, which puts the note under the last bar.
    CHECK(page->MoreEvents->SiblingIndex() > page->Bars().back()->GetNode().SiblingIndex());
    CHECK_FALSE(page->CellOf(TLActivityType::eEpicLotto)->IsActiveSelf());
    // The days' board holds the bar and the note and ends a bar's height under them at most, rather than running on
    // empty to the page's foot.
    const Rect board = UiRect::Of(*hub->GetNode().FindDescendant("ScrollView_Schedule")).ScreenRect();
    const Rect note = UiRect::Of(*page->MoreEvents).ScreenRect();
    const Rect foot = UiRect::Of(page->GetNode()).ScreenRect();
    // The note's foot and top both lie within the board. The board's foot is at most 80 below the
    // note's, and at least 200 above the page's, so the board ends with its content.
    CHECK(note.y >= board.y);
    CHECK(note.Max().y <= board.Max().y);
    CHECK(note.y - board.y <= 80.f);
    CHECK(board.y - foot.y >= 200.f);

    // Past the first week the lotto is the player's too, and nothing is held back.
    Manager<PersonFields>().mIsNewUser7Day = false;
    // The hub is not opened again: the open page has to notice the change by itself within these
    // two seconds.
    game.RunSeconds(2);
    CHECK(page->CellOf(TLActivityType::eEpicLotto)->IsActiveSelf());
    CHECK_FALSE(page->MoreEvents->IsActiveSelf());
}

TEST_CASE("the hub's tabs stand whole between the arrows, none cut at an arrow") {
    NewPlayer game;
    game.Start();
    Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
    const auto hub = UI_Exciting_Activities::OpenAt(UI_Exciting_Activities::eWonderfulActivity);
    game.RunSeconds(0.5);
    REQUIRE(hub);
    const Rect view = UiRect::Of(*hub->GetNode().FindDescendant("Tabs")).ScreenRect();
    // Counts the tabs measured. If every tab were skipped, the loop would make no check and still
    // pass.
    int shown = 0;
    for (int tab = 0; tab < UI_Exciting_Activities::kTabCount; ++tab) {
        const Handle<Node> node = hub->TabAt(tab);
        if (!node || !node->IsActiveSelf()) continue;
        ++shown;
        CAPTURE(node->Name());
        const Rect rect = UiRect::Of(*node).ScreenRect();
        // A tab is either wholly in the view or wholly out of it, give or take 1 for rounding.
        // With a view from 100 to 500, a tab from 480 to 560 is neither: 560 is past 501, and 480
        // is short of 499.
        const bool whole = rect.x >= view.x - 1.f && rect.Max().x <= view.Max().x + 1.f;
        const bool away = rect.x >= view.Max().x - 1.f || rect.Max().x <= view.x + 1.f;
        // The inner parentheses make this one bool, since doctest's CHECK cannot take apart an
        // expression with || in it.
        CHECK((whole || away));
    }
    // More tabs than the view holds, so that the strip pages.
    CHECK(shown >= 3);
}

TEST_CASE(
    "the hub's timed page gives each running activity a row, and its rows, days and bars fill it to near its foot") {
    NewPlayer game;
    game.Start();
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    constexpr uint64_t kDay = 86'400'000;
    RunEpicLotto(now - kDay, now + kDay);
    auto wheel = std::make_shared<GemWheel>();
    wheel->set_starttime(now - kDay);
    // The three events end after one, two and three days, but all run now, so each is due a row.
    wheel->set_endtime(now + 3 * kDay);
    Running<TimedOffers>().mGemWheel_ = wheel;
    const auto hub = OpenTimedPageWithDice(now - kDay, now + 2 * kDay);
    game.RunSeconds(1);
    REQUIRE(hub);
    const auto page = hub->CurrentPage()->GetComponent<WonderfulActivity_ExSAComponent>();
    REQUIRE(page);
    const Rect list = UiRect::Of(*hub->GetNode().FindDescendant("ScrollView_Cells")).ScreenRect();
    int rows = 0;
    for (const TLActivityType type : {TLActivityType::eDice, TLActivityType::eEpicLotto, TLActivityType::eGemWheel}) {
        CAPTURE(static_cast<int>(type));
        REQUIRE(page->CellOf(type)->IsActiveSelf());
        const Rect cell = UiRect::Of(*page->CellOf(type)).ScreenRect();
        // A row as wide as the list, whole in it: the list holds the three without scrolling.
        CHECK(cell.width >= 0.95f * list.width);
        // Bottom and top edges within the list's own, with 1 to spare for rounding, mean that no
        // row is cut or needs scrolling to.
        CHECK(cell.y >= list.y - 1.f);
        CHECK(cell.Max().y <= list.Max().y + 1.f);
        ++rows;
    }
    CHECK(rows == 3);
    const Rect board = UiRect::Of(*hub->GetNode().FindDescendant("ScrollView_Schedule")).ScreenRect();
    const Rect foot = UiRect::Of(page->GetNode()).ScreenRect();
    // The board may stop at most a fifth of the page's height above its foot: 200 for a page 1000
    // high.
    CHECK(board.y - foot.y <= 0.2f * foot.height);
}

TEST_CASE(
    "with one or two activities the hub's timed page gives them taller rows, so that its days and bars stand "
    "where four rows put them") {
    for (const std::string_view language : {"English", "AR"}) {
        CAPTURE(language);
        // Each language gets a game of its own, so no window or offer carries over from the pass
        // before.
        NewPlayer game;
        game.Start();
        // Chosen before the hub opens, so that the page is built and laid out in this language
        // from the start.
        Localizer::SetLanguage(language);
        const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
        constexpr uint64_t kDay = 86'400'000;
        RunEpicLotto(now - kDay, now + kDay);
        const auto hub = OpenTimedPageWithDice(now - kDay, now + 2 * kDay);
        game.RunSeconds(1);
        REQUIRE(hub);
        const auto page = hub->CurrentPage()->GetComponent<WonderfulActivity_ExSAComponent>();
        REQUIRE(page);
        // The language is part of the name, which keeps the two pictures apart.
        Screenshot().Keep(fmt::format("Hub_TwoActivities_{}", language));
        const Rect list = UiRect::Of(*hub->GetNode().FindDescendant("ScrollView_Cells")).ScreenRect();
        const Rect calendar = UiRect::Of(*hub->GetNode().FindDescendant("Calendar")).ScreenRect();
        const Rect board = UiRect::Of(*hub->GetNode().FindDescendant("ScrollView_Schedule")).ScreenRect();
        const Rect foot = UiRect::Of(page->GetNode()).ScreenRect();
        // The two rows fill the list's room, and the calendar and the board of three bars reach near the page's foot.
        CHECK(list.height >= 600.f);
        // A tenth of the page's height, tighter than the fifth allowed with three rows.
        CHECK(board.y - foot.y <= 0.1f * foot.height);
        CHECK(calendar.y >= board.Max().y);
        for (const TLActivityType type : {TLActivityType::eDice, TLActivityType::eEpicLotto}) {
            CAPTURE(static_cast<int>(type));
            Node& cell = *page->CellOf(type);
            REQUIRE(cell.IsActiveSelf());
            const Rect row = UiRect::Of(cell).ScreenRect();
            CHECK(row.height >= 280.f);
            // The icon, larger, and the words beside it, clear of it, all inside the row; the name over the time.
            const Rect icon = UiRect::Of(*cell.FindDescendant("Icon")).ScreenRect();
            const Rect name = UiRect::Of(*cell.FindDescendant("Text_Name")).ScreenRect();
            const Rect time = UiRect::Of(*cell.FindDescendant("Text_RemainingTime")).ScreenRect();
            CHECK(icon.width >= 160.f);
            // These checks do not say on which side of the icon the words stand, so they hold for
            // a layout read from the left or from the right.
            for (const Rect& words : {name, time}) {
                CHECK_FALSE(words.Overlaps(icon));
                CHECK(words.y >= row.y);
                CHECK(words.Max().y <= row.Max().y);
                CHECK(words.x >= row.x);
                CHECK(words.Max().x <= row.Max().x);
            }
            // The name's lower edge is at or above the time's upper edge.
            CHECK(name.y >= time.Max().y);
            // The name and the time stand together about the row's middle.
            CHECK(name.y - time.Max().y <= 0.25f * row.height);
        }
        // The language is set through a static call and not through the game, so it is put back
        // for whatever runs next.
        Localizer::SetLanguage("English");
    }
}
