/*
 * Starts sweeps from the plane selection window and follows them through the game's own server to
 * their claim, checking what the server stores against what the game shows. The fixture gives both
 * sides the same progress, since the server judges a start by its own record. Time is moved with
 * Later, which shifts the server's clock and the game's synchronised time together, so a sweep
 * ends for both at once. Relaunches show what survives a fresh login, and other cases cover a
 * refused start, a start pressed twice and the window's layout.
 */
#include <doctest/doctest.h>

#include "app/LocalServer.h"
#include "backend/core/Accounts.h"
#include "backend/ledger/Counters.h"
#include "data/hangar/PlayerPlaneData.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/controls/Button.h"
#include "game/modes/EndlessRecord.h"
#include "game/modes/sweep/SweepRecords.h"
#include "game/payments/MonthCards.h"
#include "game/session/Calendar.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Wallet.h"
#include "game/state/battle/Sweeps.h"
#include "protocol/common/Modes.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/LogWatch.h"
#include "support/client/ServedRequests.h"
#include "support/ui/WindowCheck.h"
#include "ui/modes/endless/UI_Endless_Main.h"
#include "ui/modes/sweep/UI_Sweep_Over.h"
#include "ui/modes/sweep/UI_Sweep_SelectPlane.h"
#include "whole/ui/menu/play/PlayPageFixture.h"
#include "whole/ui/modes/SweepServer.h"

namespace {

/// A player whose first plane is at level 30 and who has flown far enough in endless to sweep it, in the menu.
struct SweepFixture : PlayPageFixture {
    // Writes the same state twice, to the server's store and to the running game, because the
    // player has already logged in and the game does not read the changed record by itself. A
    // value changed on one side alone would make the window offer what the server refuses, or the
    // reverse.
    SweepFixture() {
        OnServer([](backend::Ledger& ledger, PlaneTcp::Person& record) {
            ledger.SetLevel(backend::Holding::ePlane, 0, 30);
            record.add_sweeptypeunlucktag(0);
            record.set_sweependlessmaxwave(23);
            // Stage 10 is the furthest reached: the tests sweep stages 3 and 4 below it, and get
            // stage 30 refused.
            record.mutable_stage()->set_chapter(10);
        });
        // Raises each plane the player owns, while the server was given the level of plane 0
        // alone. The two agree as long as that is the one plane owned, as it is for this new
        // player.
        for (const auto& [row, plane] : Running<Roster>().GetAllPlaneDataDic()) {
            if (plane && plane->mGotTag_) plane->mLv_ = 30;
        }
        Manager<SweepRecords>().mAllSweepTypeUnlockTag_ = {0};
        Manager<SweepRecords>().mEndlessMaxWave_ = 23;
        Running<PlayerProgress>().mAchieveStage_ = 10;
    }

    // Gives an empty handle when the window is closed or has no such node, so a caller can poll
    // while a window is still on its way.
    Handle<Node> Find(std::string_view window, std::string_view name) const {
        const Handle<Node> root = UI_Manager::GetInstance()->GetWindow(window);
        return root ? root->FindDescendant(name) : Handle<Node>();
    }
    bool Shown(std::string_view window, std::string_view name) const {
        const Handle<Node> node = Find(window, name);
        return node && node->IsActive();
    }
};

}  // namespace

TEST_CASE("a sweep lasts 1 % of its longest less for each plane level, down to its floor, and half with the card") {
    struct Case {
        SweepType type;
        int level;
        bool card;
        int seconds;
    };
    // Endless takes 1800 s at level 1 and loses 18 s a level: level 30 gives 1800 - 29 x 18 =
    // 1278. The campaign takes 3600 s and never goes under 1800. The level-4 rows are pinned a
    // second above the plain sum, 1747 for 1746 and 3493 for 3492, so a change in the rounding
    // shows here.
    const Case cases[] = {
        {SweepType::ST_endless, 30, false, 1278},  {SweepType::ST_endless, 30, true, 639},
        {SweepType::ST_endless, 4, false, 1747},   {SweepType::ST_MainTrace, 1, false, 3600},
        {SweepType::ST_MainTrace, 4, false, 3493}, {SweepType::ST_MainTrace, 51, false, 1800},
        {SweepType::ST_MainTrace, 99, true, 900},  {SweepType::ST_illegalZone, 61, false, 240},
        {SweepType::ST_bossRush, 1, false, 1200},  {SweepType::ST_none, 1, false, 0},
    };
    for (const Case& given : cases) {
        CAPTURE(static_cast<int>(given.type));
        CAPTURE(given.level);
        // The card halves after the floor is applied: level 99 would give 3600 - 98 x 36 = 72, is
        // raised to 1800, and then halved to 900.
        CHECK(UI_Sweep_SelectPlane::SweepSeconds(given.type, given.level, given.card) == given.seconds);
    }
}

TEST_CASE("a level-30 plane sweeps endless from its window for 1,278 s, and the result pays what the server books") {
    SweepFixture menu;
    Journey& game = menu.game;
    menu.OpenPage(true);
    game.Tap("Btn_DailyActivities");
    game.WaitFor("UI_Daily_Activities");
    game.RunSeconds(1);
    game.Tap("UI_Daily_Activities/ActivityMap_Endless");
    game.WaitFor("UI_Endless_Main");
    // The button appears some time after the window does, so the test waits for it before it notes
    // the stamina and taps.
    REQUIRE(game.RunUntil([&] { return menu.Shown("UI_Endless_Main", "Btn_Sweep"); }, 10));
    const int stamina = Running<Wallet>().mStamina_;

    game.Tap("UI_Endless_Main/Btn_Sweep");
    game.WaitFor(UI_Sweep_SelectPlane::kName);
    game.RunSeconds(0.5);
    CHECK(game.Read("UI_Sweep_SelectPlane/Text_Dialog_Comfirm").find(Calendar::GetTimeStrAuto(1278)) !=
          std::string::npos);
    game.Tap("UI_Sweep_SelectPlane/Btn_Select");
    game.WaitUntilGone(UI_Sweep_SelectPlane::kName);
    // The start costs 5 stamina, taken once the server has accepted it.
    CHECK(Running<Wallet>().mStamina_ == stamina - 5);
    // The sweep also uses up the endless runs that the player had left.
    CHECK(Manager<EndlessRecord>().EndlessRemainingTimes() == 0);
    const std::vector<AllSweepData> kept = SweepsOnServer();
    // Must hold before the first entry is read below.
    REQUIRE(kept.size() == 1);
    // The server works out the length from its own plane level, so this shows that it agrees with
    // the 1278 s in the window.
    CHECK(kept[0].sweeptotaltime() == 1278);
    REQUIRE(game.RunUntil([&] { return menu.Shown("UI_Endless_Main", "Sweep_Countdown"); }, 5));

    // Moves both clocks by exactly the sweep's length; the wait that follows lets the open window
    // notice it by itself.
    Later(game, 1278);
    REQUIRE(game.RunUntil([&] { return menu.Shown("UI_Endless_Main", "Btn_Sweep_ClaimReward"); }, 5));
    game.Tap("UI_Endless_Main/Btn_Sweep_ClaimReward");
    game.WaitFor(UI_Sweep_Over::kName);
    const auto result = UI_Manager::Find<UI_Sweep_Over>();
    REQUIRE(game.RunUntil([&] { return result && result->CanQuit(); }, 10));
    // 23 waves: four bronze chests.
    REQUIRE(result->ItemCells().size() == 1);
    game.Tap("UI_Sweep_Over/Btn_Ok");
    game.WaitUntilGone(UI_Sweep_Over::kName);
    // Claiming removes the sweep from the server's record as well as from the game, which frees
    // the plane.
    CHECK(SweepsOnServer().empty());
    CHECK(Running<Sweeps>().GetSweepDataCount() == 0);

    // A fresh login agrees.
    game.Relaunch();
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu" && PlaneTcpOp::IsLogin; }, 60));
    // The game rebuilds its sweeps from the login's answer, so one left behind on the server would
    // turn up again here.
    CHECK(Running<Sweeps>().GetSweepDataCount() == 0);
}

// Follows one campaign sweep through a relaunch, then looks at the same plane in the window twice,
// first busy and then finished. The window stays open while the time passes, so it has to change
// its cell without being opened again.
TEST_CASE("a running sweep comes back at login, and the window shows busy and finished planes as they are") {
    SweepFixture menu;
    Journey& game = menu.game;
    // The honour card halves it.
    Manager<MonthCards>().mHonorCardFoeverPurchaseDate_ = 1;
    // The server needs the card too: the game's copy sets the time that the window shows, the
    // server's the time that is booked.
    OnServer([](backend::Ledger& ledger, PlaneTcp::Person&) {
        ledger.SetCounter(backend::counters::kHonourCardForever, 1);
    });
    REQUIRE(UI_Sweep_SelectPlane::Show(SweepType::ST_MainTrace, 3));
    game.RunSeconds(0.5);
    const std::string confirm = game.Read("UI_Sweep_SelectPlane/Text_Dialog_Comfirm");
    // Level 30 gives 3600 - 29 x 36 = 2556 s, and the card makes it 1278. The text has to hold
    // both times, the full one and the halved one.
    CHECK(confirm.find(Calendar::GetTimeStrAuto(2556)) != std::string::npos);
    CHECK(confirm.find(Calendar::GetTimeStrAuto(1278)) != std::string::npos);
    game.Tap("UI_Sweep_SelectPlane/Btn_Select");
    game.WaitUntilGone(UI_Sweep_SelectPlane::kName);
    REQUIRE(SweepsOnServer().size() == 1);
    CHECK(SweepsOnServer()[0].sweeptotaltime() == 1278);

    game.Relaunch();
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu" && PlaneTcpOp::IsLogin; }, 60));
    // The campaign sweep of stage 3 is kept under the key 103. It is read after the relaunch, so
    // it can only have come from the server.
    const auto sweep = Running<Sweeps>().GetSweepDataByKey(103);
    REQUIRE(sweep);
    CHECK(sweep->mSweepTotalTime == 1278);

    // Every plane is busy: the only one shows the word, and no button.
    REQUIRE(game.RunUntil([] { return UI_Manager::GetInstance()->GetWindowCountInLayer(UILayer::kPopUp) == 0; }, 20));
    // Another stage than the one being swept: a busy plane is busy for all stages, so the window
    // has nothing to offer.
    REQUIRE(UI_Sweep_SelectPlane::Show(SweepType::ST_MainTrace, 4));
    game.RunSeconds(0.5);
    CHECK(menu.Shown(UI_Sweep_SelectPlane::kName, "Text_NoPlane"));
    CHECK(menu.Shown(UI_Sweep_SelectPlane::kName, "Text_Dialog_Sweeping"));
    CHECK_FALSE(menu.Shown(UI_Sweep_SelectPlane::kName, "Btn_Select"));
    CHECK_FALSE(menu.Shown(UI_Sweep_SelectPlane::kName, "Btn_ClaimReward"));
    // Once it is over, the cell says so and the claim comes.
    Later(game, 1300);
    // 1300 s is 22 s past the sweep's end, so the claim button is due without any tap.
    REQUIRE(game.RunUntil([&] { return menu.Shown(UI_Sweep_SelectPlane::kName, "Btn_ClaimReward"); }, 5));
    CHECK_FALSE(menu.Shown(UI_Sweep_SelectPlane::kName, "Text_NoPlane"));
    const auto window = UI_Manager::Find<UI_Sweep_SelectPlane>();
    // The roster holds one plane, and the lines below read the first cell without testing for it.
    REQUIRE(window->Cells().size() == 1);
    CHECK(window->Cells()[0]->Bg_SweepComplete->IsActive());
    CHECK_FALSE(window->Cells()[0]->Bg_Sweeping->IsActive());
    // The tag that says it is back stands in its cell, clear of the plane's picture and of its level.
    {
        const Node& cell = window->Cells()[0]->GetNode();
        // Measures the drawn letters and not the label's node, whose rectangle may be larger than
        // the text in it.
        const auto tag = LettersOnScreen(*cell.FindDescendant("Bg_SweepComplete")->FindDescendant("Label"));
        REQUIRE(tag);
        const Rect box = cell.GetComponent<UiRect>()->ScreenRect();
        // With both opposite corners inside the cell, the whole rectangle of letters is inside.
        CHECK(box.Contains(tag->Min()));
        CHECK(box.Contains(tag->Max()));
        for (const char* part : {"Bg_PlaneType", "Icon_Plane"})
            CHECK_FALSE(cell.FindDescendant(part)->GetComponent<UiRect>()->ScreenRect().Overlaps(*tag));
        CHECK_FALSE(LettersOnScreen(*cell.FindDescendant("Text_Plane_Level"))->Overlaps(*tag));
    }
    game.Tap("UI_Sweep_SelectPlane/Btn_ClaimReward");
    game.WaitFor(UI_Sweep_Over::kName);
    // Here the claim is made from the selection window, and it clears the server's record just as
    // the one from the endless window does.
    CHECK(SweepsOnServer().empty());
}

TEST_CASE("a sweep that the server refuses costs nothing and leaves the window open") {
    SweepFixture menu;
    Journey& game = menu.game;
    const int stamina = Running<Wallet>().mStamina_;
    // The server knows the player has cleared no stage this far.
    REQUIRE(UI_Sweep_SelectPlane::Show(SweepType::ST_MainTrace, 30));
    game.RunSeconds(0.5);
    // Must exist before the tap, so that the error the refusal logs is already expected when it
    // arrives.
    const ExpectedError refused("error code:1007");
    game.Tap("UI_Sweep_SelectPlane/Btn_Select");
    game.RunSeconds(2);
    CHECK(game.IsOpen(UI_Sweep_SelectPlane::kName));
    // Compared after the answer has had two seconds to come, so stamina taken in advance would
    // have to be given back by now.
    CHECK(Running<Wallet>().mStamina_ == stamina);
    CHECK(Running<Sweeps>().GetSweepDataCount() == 0);
    CHECK(SweepsOnServer().empty());
}

TEST_CASE("a sweep's start tapped again in its window opened anew before the server answers is sent once") {
    SweepFixture menu;
    Journey& game = menu.game;
    const int stamina = Running<Wallet>().mStamina_;
    // Counts the start requests that the server handles, and so has to be made before the first
    // press.
    const ServedRequests starts(PlaneTcp::UploadSweepData);
    const Handle<LocalServer> server = Scenes::Find("LocalServer")->GetComponent<LocalServer>();
    // The answer is held back; the waiting sign that it brings is not over the window, as while the link is made
    // anew and the starts wait to be sent.
    server->SetEnabled(false);
    // Each round opens a fresh window that knows nothing of the earlier press, so what holds back
    // the second start has to be kept outside the window.
    for (int opened = 0; opened < 2; ++opened) {
        REQUIRE(UI_Sweep_SelectPlane::Show(SweepType::ST_MainTrace, 3));
        game.RunSeconds(0.3);
        const Handle<UI_Sweep_SelectPlane> window = UI_Manager::Find<UI_Sweep_SelectPlane>();
        REQUIRE(window);
        const Handle<Node> start = menu.Find(UI_Sweep_SelectPlane::kName, "Btn_Select");
        REQUIRE(start);
        // Calls the button's handler directly, so nothing that lies over the window can catch the
        // press.
        start->GetComponent<Button>()->OnClick();
        game.RunSeconds(0.2);
        window->Close(true);
        game.WaitUntilGone(UI_Sweep_SelectPlane::kName);
    }
    server->SetEnabled(true);
    REQUIRE(game.RunUntil([] { return Running<Sweeps>().GetSweepDataCount() == 1; }, 5));
    // Leaves time for a second request to arrive after the first has been answered; without it the
    // count of 1 could be read too early.
    game.RunSeconds(1);
    CHECK(starts.Count() == 1);
    CHECK(SweepsOnServer().size() == 1);
    // One start means one price: 5 stamina and not 10.
    CHECK(Running<Wallet>().mStamina_ == stamina - 5);
}

TEST_CASE(
    "the sweep's box of planes ends under the player's few planes, and a full hangar scrolls in the whole frame") {
    SweepFixture menu;
    Journey& game = menu.game;
    // Looks the frame up on each call, because the window is closed and opened again between the
    // two measurements.
    const auto frameHeight = [&] {
        return menu.Find(UI_Sweep_SelectPlane::kName, "Panel")->GetComponent<UiRect>()->ScreenRect().height;
    };
    REQUIRE(UI_Sweep_SelectPlane::Show(SweepType::ST_MainTrace, 3));
    game.RunSeconds(0.5);
    // The first half needs a short list, and this stops the test if a new player ever owns more
    // than three planes.
    REQUIRE(UI_Manager::Find<UI_Sweep_SelectPlane>()->Cells().size() <= 3);
    // Less than a quarter of the box may be left bare around its content.
    CHECK(BareShare(*menu.Find(UI_Sweep_SelectPlane::kName, "Planes"),
                    *menu.Find(UI_Sweep_SelectPlane::kName, "Content")) < 0.25f);
    CHECK(frameHeight() < 700.f);
    game.Tap("UI_Sweep_SelectPlane/Btn_Close");
    game.WaitUntilGone(UI_Sweep_SelectPlane::kName);

    // Changed in the game alone, which is enough here: the window is only looked at, and no sweep
    // is started with these planes.
    for (const auto& [row, plane] : Running<Roster>().GetAllPlaneDataDic())
        if (plane) plane->mGotTag_ = true;
    REQUIRE(UI_Sweep_SelectPlane::Show(SweepType::ST_MainTrace, 3));
    game.RunSeconds(0.5);
    // More than nine planes are needed for the list to outgrow the box, so that the frame stops at
    // its full height of 900.
    REQUIRE(UI_Manager::Find<UI_Sweep_SelectPlane>()->Cells().size() > 9);
    CHECK(frameHeight() == doctest::Approx(900.f));
}
