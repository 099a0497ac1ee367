/*
 * Runs the holiday windows inside a live game and compares what they show with the game's managers
 * and, in the hangar cases, with the server's ledger. A case puts a festival record on
 * TimedOffers, directly or by starting the event on the local server, then opens a window, clicks,
 * and lets game time pass so that animations and answers can finish. Exchange counts in
 * EventCounters and the player's token counts are the shared state: an exchange changes both, and
 * the quantity pop-up's maximum is derived from both. The first case needs no game and checks that
 * arithmetic alone.
 */
#include <doctest/doctest.h>

#include "app/LocalServer.h"
#include "data/items/ItemType.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/core/base/Strings.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_Manager.h"
#include "game/offers/EventCounters.h"
#include "game/offers/HolidayExchanges.h"
#include "game/session/Calendar.h"
#include "game/session/SessionFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "protocol/common/Activities.pb.h"
#include "support/LogWatch.h"
#include "support/Screenshot.h"
#include "support/framework/Language.h"
#include "support/game/NewPlayer.h"
#include "support/game/ScriptedLogin.h"
#include "support/ui/WindowCheck.h"
#include "ui/activities/holidays/HolidayPackButtons.h"
#include "ui/activities/holidays/HolidayWindows.h"
#include "ui/menu/home/Page_PlayEntryChecks.h"
#include "ui/menu/play/Page_PlaySAComponent.h"
#include "ui/widgets/session/UI_Date_Update.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/shop/StoreSteps.h"

namespace {

// Milliseconds, the unit of Calendar::GetTimeStamp and of the records' start and end times.
constexpr int64_t kDayMillis = 86'400'000;

/// A player on the device alone, with the spring festival running from yesterday for `daysLeft` more days.
struct Festival {
    NewPlayer game;
    // The game starts first, because the steps after it read the calendar, write into the managers
    // and change the player's items. `counts` holds the exchanges already made, by row: {2, 0, 0,
    // 0} means two of the first row.
    explicit Festival(double daysLeft, std::vector<int> counts, int lanterns) {
        game.Start();
        *SessionFlags::IsUseTcp = false;
        // Both ends of the period come from this one reading, so a festival with 3 days left lasts
        // exactly four days.
        const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
        auto record = std::make_shared<SpringFestival>();
        record->set_starttime(now - kDayMillis);
        // The product is a double until the cast, so parts of a day work: 0.5 gives 43,200,000 ms,
        // or twelve hours.
        record->set_endtime(now + static_cast<uint64_t>(daysLeft * kDayMillis));
        Running<TimedOffers>().mSpringFestivalData = record;
        Manager<EventCounters>().mSpringFestivalExchangeTimes_ = std::move(counts);
        // Give adds to what the player holds, so the difference is passed to end at exactly
        // `lanterns`: with 7 held and 35 wanted, it gives 28.
        NewPlayer::Give(ItemType::eLantern, lanterns - NewPlayer::CountOf(ItemType::eLantern));
    }
    // The flag outlives the fixture, so it is put back for the cases that run later in the same
    // process and expect the server to be on.
    ~Festival() { *SessionFlags::IsUseTcp = true; }

    // The 1.5 seconds let the window finish opening and build its rows, which callers look up
    // right afterwards. A window that did not open stops the case here.
    Handle<UI_Holiday_ChineseNewYear> Open() {
        const auto window = UI_Manager::Open<UI_Holiday_ChineseNewYear>();
        game.RunSeconds(1.5);
        REQUIRE(window);
        return window;
    }
    // A row's node is named after the window's cell template plus its index, so row 3 is the
    // template's name followed by "_3". The result is null when no such node exists, which callers
    // must check before use.
    static Handle<HolidayRedeemCell> Cell(const HolidayWindow& window, int index) {
        const Handle<Node> node = window.Redeem_ItemList->FindDescendant(std::string(window.Look().cellTemplate) + "_" +
                                                                         std::to_string(index));
        return node ? node->GetComponent<HolidayRedeemCell>() : nullptr;
    }
};

}  // namespace

TEST_CASE("the quantity of a holiday exchange is bounded by the exchanges left and the tokens") {
    // Limit 10, three made, cost 5, 22 tokens: four at most.
    const HolidayExchangeRow row{.table = 11, .row = 1, .count = 30, .cost = 5, .limit = 10};
    // Seven exchanges are left (10 - 3) and 22 tokens pay for four at 5 each, so the smaller
    // bound, four, wins.
    CHECK(HolidayExchanges::MaxCount(row, 3, 22) == 4);
    // Typed text ends between one and the maximum: 9 falls to 4, while 0 and text without a number
    // rise to 1.
    CHECK(HolidayExchanges::ClampTyped("9", 4) == 4);
    CHECK(HolidayExchanges::ClampTyped("0", 4) == 1);
    CHECK(HolidayExchanges::ClampTyped("abc", 4) == 1);
    // Twelve made against a limit of 10 gives zero left, not minus two.
    CHECK(HolidayExchanges::Left(row, 12) == 0);
    // A row that costs nothing allows nothing.
    CHECK(HolidayExchanges::MaxCount(HolidayExchangeRow{.cost = 0, .limit = 5}, 0, 100) == 0);
    CHECK(HolidayExchanges::ParseIndex("x") == 0);
}

TEST_CASE("the spring festival's rows show what is left, and an exchange of three leaves five lanterns") {
    Festival festival(3, {2, 0, 0, 0}, 35);
    const auto window = festival.Open();
    REQUIRE(window->ExchangeRows().size() == 4);
    const auto gems = Festival::Cell(*window, 0);
    const auto epic = Festival::Cell(*window, 3);
    REQUIRE(gems);
    REQUIRE(epic);
    // Two exchanges of the first row were made and three remain, so its limit is five.
    CHECK(gems->LeftExchangeTimes() == 3);
    CHECK(gems->Btn_Redeem->GetNode().IsActiveSelf());
    // The epic key costs 60: the not-enough button, and the owned count in red.
    CHECK(epic->Btn_RedeemNot->IsActiveSelf());
    CHECK_FALSE(epic->Btn_Redeem->GetNode().IsActiveSelf());
    CHECK(epic->Text_Count->GetText() == "<color=#FF0000>35</color>/60");
    CHECK(window->Text_Time->GetNode().IsActiveSelf());
    const std::vector<std::string> faults = WindowFaults(window->GetNode());
    CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
    // Pictures are written when a gallery folder is set. The checks do not depend on them.
    if (const auto gallery = GalleryFolder()) Screenshot().Save(*gallery / "UI_Holiday_ChineseNewYear.png");

    gems->Btn_Redeem->OnClick();
    festival.game.RunSeconds(1);
    // A full second has passed since the click, so the pop-up has finished opening before the
    // redeem below, which can therefore close it.
    CHECK(window->Panel_Redeem_More->GetNode().IsActiveSelf());
    // Both bounds agree here: three exchanges are left, and 35 lanterns at 10 each pay for three.
    CHECK(window->MaxCount() == 3);
    // The label shows the lanterns held and the cost of a single exchange, whatever quantity is
    // chosen.
    CHECK(window->Text_Own->GetText() == "35/10");
    window->EndEdit("9");
    CHECK(window->MoreCount() == 3);
    festival.game.Step();
    if (const auto gallery = GalleryFolder()) Screenshot().Save(*gallery / "UI_Holiday_ChineseNewYear_Redeem_More.png");
    window->Redeem();
    festival.game.RunSeconds(1.5);
    // Three exchanges cost 30 of the 35 lanterns, and the count goes from 2 to 5, the row's limit.
    // The row then swaps its button for the redeemed mark.
    CHECK(NewPlayer::CountOf(ItemType::eLantern) == 5);
    CHECK(Manager<EventCounters>().mSpringFestivalExchangeTimes_[0] == 5);
    CHECK(gems->Btn_Redeemed->IsActiveSelf());
    CHECK(gems->LeftExchangeTimes() == 0);
    CHECK_FALSE(window->Panel_Redeem_More->GetNode().IsActiveSelf());
}

// A redeem that lands while the quantity pop-up still opens leaves the pop-up open, since a toggle in motion is not
// interrupted: what it then offers must be what is left, or the server refuses the next exchange.
TEST_CASE("a quantity pop-up left open by an exchange offers only the exchanges and tokens left after it") {
    Festival festival(3, {2, 0, 0, 0}, 35);
    const auto window = festival.Open();
    const auto gems = Festival::Cell(*window, 0);
    REQUIRE(gems);
    gems->Btn_Redeem->OnClick();
    // A single frame, so that the pop-up is still opening when the redeem comes. A longer wait
    // here would let it finish and close normally, and the case would no longer test what it is
    // for.
    festival.game.Step();
    REQUIRE(window->MaxCount() == 3);
    // No quantity was chosen, so one exchange is made: the count goes from 2 to 3 and the lanterns
    // from 35 to 25.
    window->Redeem();
    festival.game.RunSeconds(1.5);
    REQUIRE(window->Panel_Redeem_More->GetNode().IsActiveSelf());
    CHECK(Manager<EventCounters>().mSpringFestivalExchangeTimes_[0] == 3);
    // The limit of five less three made leaves two, and 25 lanterns also pay for two.
    CHECK(window->MaxCount() == 2);
    window->Maximum();
    CHECK(window->MoreCount() == 2);
    CHECK(window->Text_Own->GetText() == "25/10");
}

TEST_CASE("in its last day the festival counts down, and at its end the expired dialog opens once") {
    Festival festival(0.5, {0, 0, 0, 0}, 0);
    const auto window = festival.Open();
    // With half a day left the label with the period's dates is hidden. The case above, with three
    // days left, expects it shown.
    CHECK_FALSE(window->Text_Time->GetNode().IsActiveSelf());
    if (const auto gallery = GalleryFolder()) Screenshot().Save(*gallery / "UI_Holiday_ChineseNewYear_LastDay.png");
    // The window is open already, so the end is moved into the past on the shared record itself,
    // and InitUI then makes the window take up the new end.
    Running<TimedOffers>().mSpringFestivalData->set_endtime(static_cast<uint64_t>(Calendar::GetTimeStamp(true)) - 1);
    window->InitUI();
    festival.game.RunSeconds(2.5);
    CHECK(window->CurrentState() == HolidayWindow::State::Ended);
    CHECK(UI_Manager::Find<UI_Date_Update>());
}

TEST_CASE("a festival's period reads from its first date to its last, from the right in Arabic") {
    for (const bool arabic : {false, true}) {
        CAPTURE(arabic);
        // Each language gets a new game and a new window, and the language is chosen before the
        // window opens, so that its texts are built in it.
        Festival festival(3, {0, 0, 0, 0}, 0);
        UseLanguage(arabic ? "AR" : "English");
        const auto window = festival.Open();
        const Text& label = *window->Text_Time;
        const std::string text = label.GetText();
        const std::string from = Calendar::DateTimeText(static_cast<int64_t>(window->StartTime()));
        const std::string to = Calendar::DateTimeText(static_cast<int64_t>(window->EndTime()));
        REQUIRE(text.find(from) != std::string::npos);
        // The search for the last date starts behind the first one, so the order in the string is
        // proved too, not just that both dates occur.
        REQUIRE(text.find(to, text.find(from) + from.size()) != std::string::npos);
        // The layout is indexed by character while the string is UTF-8, where an Arabic letter
        // takes two bytes. Positions found in the string itself would point at the wrong glyphs.
        const std::u32string characters = ToUtf32(text);
        const auto xOf = [&](size_t i) { return label.Layout().characters[i].origin.x; };
        // Each date and its time read from the left as one figure, the first date where the reader starts.
        const auto placed = [&](const std::string& date, size_t after) {
            const size_t begin = characters.find(ToUtf32(date), after);
            for (size_t i = begin + 1; i < begin + ToUtf32(date).size(); ++i) CHECK(xOf(i) >= xOf(i - 1));
            return begin;
        };
        const size_t first = placed(from, 0), last = placed(to, first + ToUtf32(from).size());
        // In English the first date lies to the left of the last, in Arabic to the right.
        // Comparing x alone has meaning because the text stands on one line, which the next check
        // makes sure of.
        CHECK((xOf(first) > xOf(last)) == arabic);
        CHECK(label.Layout().lines.size() == 1);
        // The destructor of Festival puts back the TCP flag but not the language, so that is done
        // by hand.
        UseLanguage("English");
    }
}

TEST_CASE("the winter festival's and the anniversary's windows open on their own rows") {
    NewPlayer game;
    game.Start();
    // Festival is not used here: it fills in the spring record and turns TCP off, while this case
    // needs the server on for the counts to be reset.
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    auto christmas = std::make_shared<Christmas>();
    christmas->set_starttime(now - kDayMillis);
    christmas->set_endtime(now + 2 * kDayMillis);
    Running<TimedOffers>().mChristmasData = christmas;
    auto anniversary = std::make_shared<Anniversary>();
    anniversary->set_starttime(now - kDayMillis);
    anniversary->set_endtime(now + 3 * kDayMillis);
    Running<TimedOffers>().mAnniversaryData = anniversary;
    // With the server on, counts of another length are reset to the table's.
    Manager<EventCounters>().mChristmasExchangeTimes_ = {1};
    NewPlayer::Give(ItemType::eChristmasStocking, 25);
    const auto winter = UI_Manager::Open<UI_Holiday_Christmas>();
    game.RunSeconds(1.5);
    REQUIRE(winter);
    CHECK(Manager<EventCounters>().mChristmasExchangeTimes_ == std::vector<int>{0, 0, 0, 0});
    CHECK(WindowFaults(winter->GetNode()).empty());
    if (const auto gallery = GalleryFolder()) Screenshot().Save(*gallery / "UI_Holiday_Christmas.png");
    // The first window is taken away so that the second is checked and pictured by itself.
    UI_Manager::GetInstance()->RemoveWindowByObj(winter->GetNode(), true);
    const auto birthday = UI_Manager::Open<UI_Holiday_FirstBirthday>();
    game.RunSeconds(1.5);
    REQUIRE(birthday);
    CHECK(birthday->ExchangeRows().size() == 4);
    CHECK(WindowFaults(birthday->GetNode()).empty());
    if (const auto gallery = GalleryFolder()) Screenshot().Save(*gallery / "UI_Holiday_FirstBirthday.png");
}

TEST_CASE_FIXTURE(
    ScriptedLogin,
    "a holiday's five packs show their price and tokens, the fifth its mark, and a purchase buys that pack") {
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    auto christmas = std::make_shared<Christmas>();
    christmas->set_starttime(now - kDayMillis);
    christmas->set_endtime(now + 2 * kDayMillis);
    Running<TimedOffers>().mChristmasData = christmas;
    const auto winter = UI_Manager::Open<UI_Holiday_Christmas>();
    game.RunSeconds(1.5);
    REQUIRE(winter);
    const auto buttons = winter->Bg_Shop_ItemList->GetComponentsInChildren<HolidayPackButton>();
    REQUIRE(buttons.size() == 5);
    // The tokens of each pack in button order. The packs' store indexes follow on from 66 in the
    // same order, so the fifth button has index 70 and brings 280.
    const std::vector<int> tokens = {10, 22, 60, 130, 280};
    for (size_t at = 0; at < buttons.size(); ++at) {
        CAPTURE(at);
        REQUIRE(buttons[at]->ChargeInfo());
        CHECK(buttons[at]->ChargeInfo()->index == 66 + static_cast<int>(at));
        CHECK(buttons[at]->Text_Count->GetText() == "x" + std::to_string(tokens[at]));
        CHECK(buttons[at]->Text_Price->GetText() == buttons[at]->ChargeInfo()->price_real);
        CHECK(buttons[at]->Bg_5th->IsActiveSelf() == (at == 4));
    }

    // Only the button's own pack reports its purchase, with the stockings it brings.
    host.events.clear();
    // The payment result is announced to the whole interface with the pack's payID as text, so
    // each button has to tell by that ID whether the purchase is its own. The second pack brings
    // 22.
    UI_Manager::Refresh("PaymentResultWithPayload", std::to_string(buttons[1]->ChargeInfo()->payID));
    game.Step();
    std::vector<std::string> reported;
    for (const auto& event : host.events)
        if (event.category == "ChristmasBuy") reported.push_back(event.data);
    CHECK(reported == std::vector<std::string>{"value,22"});

    // A pack that the store does not know keeps the template's texts and buys nothing.
    const Handle<Node> spare = Instantiate(*winter->Btn_Buy_Item, winter->Bg_Shop_ItemList);
    const auto unknown = spare->GetComponent<HolidayPackButton>();
    // The index is set before the node is activated, so that the button does not run a frame
    // without it.
    unknown->InitWithData(-1);
    spare->SetActive(true);
    game.Step();
    CHECK_FALSE(unknown->ChargeInfo());
    CHECK(unknown->Text_Count->GetText() == "x0");
    // The watch starts right before the click, so that its zero speaks for this click alone.
    const LogWatch none("OnPayStart");
    unknown->mButton->OnClick();
    CHECK(none.Count() == 0);
}

TEST_CASE_FIXTURE(
    InHangar, "a stocking pack bought from the winter festival's window brings the stockings that the store books") {
    Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server().StartEventNow("Christmas");
    // Starting the event changes the server only. The refresh asks for the timed events, and the
    // record arrives with the answer, hence the wait of up to ten seconds.
    TimedRefreshInfoManager::GetInstance()->Execute();
    REQUIRE(game.RunUntil([] { return Running<TimedOffers>().mChristmasData != nullptr; }, 10));
    const auto winter = Open<UI_Holiday_Christmas>(UI_Holiday_Christmas::NAME);
    game.RunSeconds(1.5);
    REQUIRE(winter);
    const auto buttons = winter->Bg_Shop_ItemList->GetComponentsInChildren<HolidayPackButton>();
    REQUIRE(buttons.size() == 5);
    const int before = NewPlayer::CountOf(ItemType::eChristmasStocking);
    buttons[1]->mButton->OnClick();
    game.WaitFor("UI_PretendStore/Btn_Confirm");
    game.RunSeconds(0.5);
    game.Tap("UI_PretendStore/Btn_Confirm");
    REQUIRE(game.RunUntil([&] { return NewPlayer::CountOf(ItemType::eChristmasStocking) == before + 22; }, 20));
    // One more second after the stockings arrive, so that a second grant of the same purchase
    // would show as more than 22.
    game.RunSeconds(1);
    CHECK(NewPlayer::CountOf(ItemType::eChristmasStocking) == before + 22);
    CHECK(Join(LedgerDifferences(), "; ") == "");
}

// The server books an exchange when it answers: the rewards must reach the game even when the player has closed the
// window meanwhile.
TEST_CASE_FIXTURE(InHangar,
                  "a winter festival exchange answered after its window has closed still brings its rewards") {
    Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server().StartEventNow("Christmas");
    TimedRefreshInfoManager::GetInstance()->Execute();
    REQUIRE(game.RunUntil([] { return Running<TimedOffers>().mChristmasData != nullptr; }, 10));
    auto winter = Open<UI_Holiday_Christmas>(UI_Holiday_Christmas::NAME);
    game.RunSeconds(1.5);
    REQUIRE(winter);
    const auto buttons = winter->Bg_Shop_ItemList->GetComponentsInChildren<HolidayPackButton>();
    REQUIRE(buttons.size() == 5);
    // The fifth pack brings 280 stockings, enough for the first row's cost of ten.
    buttons[4]->mButton->OnClick();
    game.WaitFor("UI_PretendStore/Btn_Confirm");
    game.RunSeconds(0.5);
    game.Tap("UI_PretendStore/Btn_Confirm");
    REQUIRE(game.RunUntil([] { return NewPlayer::CountOf(ItemType::eChristmasStocking) >= 280; }, 20));
    game.RunSeconds(1);
    const auto cell = [&] {
        const Handle<Node> node =
            winter->Redeem_ItemList->FindDescendant(std::string(winter->Look().cellTemplate) + "_0");
        return node ? node->GetComponent<HolidayRedeemCell>() : nullptr;
    }();
    REQUIRE(cell);
    cell->Btn_Redeem->OnClick();
    game.RunSeconds(1);
    REQUIRE(winter->MaxCount() >= 1);
    // The counts may still be empty before the first exchange, which stands for none made.
    const int counted = Manager<EventCounters>().mChristmasExchangeTimes_.empty()
                            ? 0
                            : Manager<EventCounters>().mChristmasExchangeTimes_[0];
    // The ledger has to agree before the exchange, so that a difference at the end can come only
    // from the exchange.
    REQUIRE(Join(LedgerDifferences(), "; ") == "");
    winter->Redeem();
    // No game time passes between the redeem and the removal, so the window is gone before the
    // answer can be handled. The checks after it read the managers and no longer the window.
    UI_Manager::GetInstance()->RemoveWindowByObj(winter->GetNode(), true);
    game.RunSeconds(2);
    CHECK(Manager<EventCounters>().mChristmasExchangeTimes_.at(0) == counted + 1);
    // The first row brings gems, and costs ten of the stockings bought.
    CHECK(NewPlayer::CountOf(ItemType::eChristmasStocking) == 270);
    CHECK(Join(LedgerDifferences(), "; ") == "");
}

// A row's redeem opens the quantity pop-up of every window of the festival, and an exchange refreshes only the
// window that made it: another's pop-up must still offer only what is left, or the server refuses its exchange.
TEST_CASE("a quantity pop-up of a second window of the festival offers no more than another's exchange has left") {
    // The same numbers as above: three exchanges left, and lanterns for three.
    Festival festival(3, {2, 0, 0, 0}, 35);
    const auto under = festival.Open();
    const auto over = festival.Open();
    REQUIRE(under != over);
    const auto gems = Festival::Cell(*over, 0);
    REQUIRE(gems);
    gems->Btn_Redeem->OnClick();
    festival.game.RunSeconds(1);
    REQUIRE(under->Panel_Redeem_More->GetNode().IsActiveSelf());
    REQUIRE(under->MaxCount() == 3);
    // The upper window takes all three exchanges, which leaves none and five lanterns, while the
    // lower pop-up was opened with a maximum of three.
    over->Maximum();
    over->Redeem();
    festival.game.RunSeconds(1.5);
    REQUIRE(Manager<EventCounters>().mSpringFestivalExchangeTimes_[0] == 5);
    REQUIRE(NewPlayer::CountOf(ItemType::eLantern) == 5);

    // The lower window's redeem must now change nothing: the count stays at 5, not 6 or more, and
    // the lanterns stay at 5.
    under->Redeem();
    festival.game.RunSeconds(1.5);
    CHECK(Manager<EventCounters>().mSpringFestivalExchangeTimes_[0] == 5);
    CHECK(NewPlayer::CountOf(ItemType::eLantern) == 5);
    CHECK(under->MaxCount() == 0);
}

TEST_CASE_FIXTURE(InHangar, "a holiday that ends before its pop-up's turn in the queue opens no window on it") {
    // Raises the stage to at least 2 and leaves a player who is further on as they are.
    Running<PlayerProgress>().mAchieveStage_ = std::max(Running<PlayerProgress>().mAchieveStage_, 2);
    const auto page = Page_PlaySAComponent::Current();
    REQUIRE(page);
    const auto checks = page->GetComponent<Page_PlayEntryChecks>();
    REQUIRE(checks);
    // The spring festival's last half minute, on the first arrival at the menu.
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    auto festival = std::make_shared<SpringFestival>();
    festival->set_starttime(now - kDayMillis);
    festival->set_endtime(now + 30'000);
    Running<TimedOffers>().mSpringFestivalData = festival;
    Manager<SessionFlags>().mFirstGoToMainMenuTag = true;
    // The check runs while the festival still has half a minute, so its pop-up is queued rightly.
    // Whether it may open has to be decided again when its turn comes.
    QueueBehindHeldPopUp(game, [&] { checks->CheckSpringFestival(true); });

    // The player reads the pop-up that came first until the festival is over.
    game.RunSeconds(35);
    REQUIRE(static_cast<uint64_t>(Calendar::GetTimeStamp(true)) > festival->endtime());
    // Closing the held settings window lets the queue go on, and the two seconds after it give a
    // wrongly opened window time to appear.
    UI_Manager::GetInstance()->RemoveWindowByObj(UI_Manager::GetInstance()->GetWindow("UI_Setting"), true);
    game.RunSeconds(2);
    CHECK_FALSE(game.IsOpen(UI_Holiday_ChineseNewYear::NAME));
    CHECK_FALSE(UI_Manager::Find<UI_Date_Update>());
}
