/*
 * Enters the timed events the way a player does, through the hub behind the menu's events button,
 * and checks claims and prices against the server. EventsRunning prepares the player in the
 * server's database, relaunches so that the game logs in with that record, starts the wanted
 * events and clears the menu of pop-ups. The cases then tap by node path and wait in game time for
 * windows and answers. Two of them tap twice within one frame, where both taps come before an
 * answer to the first.
 */
#include <doctest/doctest.h>

#include <algorithm>

#include "app/LocalServer.h"
#include "backend/core/Accounts.h"
#include "engine/ui/text/Text.h"
#include "game/offers/EventCounters.h"
#include "game/state/PlayerProgress.h"
#include "game/sync/PersonFields.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/Screenshot.h"
#include "support/client/AgedPlayer.h"
#include "support/client/LedgerCheck.h"
#include "support/client/ServedRequests.h"
#include "ui/draws/UI_GemWheel.h"
#include "ui/rewards/UI_GotItem.h"
#include "whole/ui/menu/play/LessonMeanwhile.h"
#include "whole/ui/menu/play/PlayPageFixture.h"
#include "whole/ui/modes/ServerRecord.h"

namespace {

// Written to the server's record together with an account age of eight days, one more than the new
// player's week.
constexpr int kStagesCleared = 10;

/// A player past the first week and far into the campaign, in the menu, while the timed events run.
struct EventsRunning : PlayPageFixture {
    explicit EventsRunning(std::initializer_list<std::string_view> events) {
        // Both flags are set before UpdateTeachVars so that the call takes them along, and before
        // the relaunch, which logs the player in anew.
        Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
        Manager<TutorialFlags>().mOpenTreasureBoxTag_ = true;
        PlaneTcpOp::UpdateTeachVars();
        backend::Database db(ServerStore());
        const std::string uuid = PlayerOnServer(db);
        // The record is changed in the server's database, not in the running game. The relaunch
        // makes the game read it, and the check of mIsNewUser7Day proves that it did.
        AgeOnServer(db, uuid, kEightDaysMillis, kStagesCleared);
        game.RunSeconds(1);
        game.Relaunch();
        REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu" && PlaneTcpOp::IsLogin; }, 60));
        REQUIRE_FALSE(Manager<PersonFields>().mIsNewUser7Day);
        // The server that the launch started puts the events on, and the game has them by the menu's next timed
        // refresh, which the player waits for.
        for (const std::string_view event : events)
            Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server().StartEventNow(event);
        TimedRefreshInfoManager::GetInstance()->Execute();
        game.RunSeconds(3);
        OpenPage(true);
        PutAwayPopUps();
    }

    /// What the menu puts up by itself, each tapped away with the back key as a player would.
    void PutAwayPopUps() {
        for (int round = 0; round < 20; ++round) {
            game.RunSeconds(1.5);
            if (UI_Manager::GetInstance()->GetWindowCountInLayer(UILayer::kPopUp) == 0) return;
            game.PressBack();
        }
        UI_Manager::GetInstance()->RemoveAllWindowByLayerName(UILayer::kPopUp);
        game.RunSeconds(1);
    }
};

}  // namespace

TEST_CASE("every timed event that runs is entered from the events button's hub, cell by cell") {
    EventsRunning menu({"LuckyChest", "EpicLotto", "GemWheel", "DiceBoard", "Forging", "GemCarnival", "Expedition",
                        "ProvingGround", "BallPass", "TotalPay", "CustomGift", "NoonSupply", "NightSupply"});
    Journey& game = menu.game;
    struct Cell {
        std::string_view cell;
        std::string_view window;
    };
    // The first name is the cell's node in the hub, not the event's name on the server: LootEpic,
    // for one, is not among the events started above.
    const Cell cells[] = {
        {"LootEpic", "UI_OfferGift_LootEpic"},      {"GemWheel", "UI_GemWheel"},
        {"TotalPay", "UI_OfferGift_TotalPay_New"},  {"Forging", "UI_Forging_Activities"},
        {"LuckyChest", "UI_LuckyChest_New"},        {"CustomGift", "UI_OfferGift_Custom"},
        {"FlyingCheckers", "UI_FlyingCheckers"},    {"ConsumerRebate", "UI_Consumer_Rebate"},
        {"BattingMaster", "UI_BattingMaster"},      {"Expedition", "UI_Expedition_Difficulty"},
        {"ProvingGround", "UI_ProvingGround_Main"}, {"TimingLogin", "UI_TimingLogin"},
    };
    // Failures are gathered here and checked after the loop, so one run names all the cells that
    // could not be entered.
    std::vector<std::string> unreached;
    for (const Cell& cell : cells) {
        try {
            game.Tap("Btn_WonderfulActivity");
            game.WaitFor("UI_Exciting_Activities");
            game.RunSeconds(1.5);
            // Taken once, on the second turn. The comparison of addresses works because `cell` is
            // a reference into the array.
            if (&cell == &cells[1]) Screenshot().Keep("UI_Exciting_Activities_AllEvents");
            const std::string name =
                std::string("UI_Exciting_Activities/WonderfulActivity_Ex/") + std::string(cell.cell);
            // Each cell is named by the event's row.
            if (game.Read(name + "/Text_Name").find_first_not_of(' ') == std::string::npos)
                unreached.push_back(std::string(cell.cell) + ": no name");
            // A cell below the page's first rows is brought up by a drag of the list, as a player would.
            for (int drag = 0;; ++drag) {
                try {
                    game.Tap(name);
                    break;
                } catch (const JourneyError&) {
                    if (drag == 6) throw;
                    game.Drag("UI_Exciting_Activities/WonderfulActivity_Ex/ScrollView_Cells", Vec2(0, 180));
                    game.RunSeconds(1);
                }
            }
            game.WaitFor(cell.window, 5);
        } catch (const JourneyError& error) {
            unreached.push_back(std::string(cell.cell) + ": " + error.what());
        }
        // Runs after a failure too, so that the next cell starts from the menu page, where the
        // events button can be tapped.
        menu.PutAwayPopUps();
    }
    CAPTURE(Join(unreached, "\n"));
    CHECK(unreached.empty());
}

TEST_CASE("the noon supply's claim, tapped twice in one frame, is sent once and granted once here and on the server") {
    EventsRunning menu({"NoonSupply"});
    Journey& game = menu.game;
    UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_TimingLogin");
    game.WaitFor("UI_TimingLogin");
    game.RunSeconds(1);
    // Counting starts once the window is open, so that just the claims sent by the two taps are
    // counted.
    const ServedRequests claims(PlaneTcp::GetTimedLoginReward);
    game.TapTwiceInOneFrame("UI_TimingLogin/Btn_Claim");
    REQUIRE(game.RunUntil([] { return UI_Manager::Find<UI_GotItem>() != nullptr; }, 10));
    // Time for a second request or a second goods window to turn up before they are counted.
    game.RunSeconds(1);
    CHECK(claims.Count() == 1);
    CHECK(Journey::FindAll("UI_GotItem").size() == 1);
    UI_Manager::GetInstance()->RemoveWindowByName(UI_GotItem::NAME, true);
    game.RunSeconds(1);
    // The claim has been used up, so its button must be gone once the goods window is closed.
    CHECK(Journey::FindAll("UI_TimingLogin/Btn_Claim").empty());
    CHECK(CheckLedgerMirrorsGame().empty());
}

TEST_CASE(
    "the noon supply claimed just before its window goes and a menu lesson begins shows its goods after the lesson") {
    EventsRunning menu({"NoonSupply"});
    Journey& game = menu.game;
    UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_TimingLogin");
    game.WaitFor("UI_TimingLogin");
    game.RunSeconds(1);
    // The tap is passed in as a function, so that the helper can place it at the right moment
    // before the lesson begins.
    CheckGotItemsWaitForLessonBegunMeanwhile(game, [&] { game.Tap("UI_TimingLogin/Btn_Claim"); });
    CHECK(CheckLedgerMirrorsGame().empty());
}

TEST_CASE("the gem wheel's cell tapped twice in one frame opens one wheel, which shows the price that a spin costs") {
    EventsRunning menu({"GemWheel"});
    Journey& game = menu.game;
    game.Tap("Btn_WonderfulActivity");
    game.WaitFor("UI_Exciting_Activities");
    game.RunSeconds(1.5);
    // Each tap asks the server for the price, and each answer opened a wheel of its own.
    game.TapTwiceInOneFrame("UI_Exciting_Activities/WonderfulActivity_Ex/GemWheel");
    // Long enough for the answers to both taps, so that a second wheel would be open by now.
    game.RunSeconds(2);
    const std::vector<std::string> open = game.OpenWindows();
    CHECK(std::ranges::count(open, std::string(UI_GemWheel::NAME)) == 1);
    const auto wheel = UI_Manager::Find<UI_GemWheel>();
    REQUIRE(wheel);
    CHECK(wheel->Text_GemNum->GetText() == ToText(Manager<EventCounters>().mConsumeGemCount_));
    game.Tap("UI_GemWheel/Btn_Back");
    game.WaitUntilGone(UI_GemWheel::NAME);
    // With the wheel gone the hub must be the last of the open windows.
    CHECK(game.OpenWindows().back() == "UI_Exciting_Activities");
}
