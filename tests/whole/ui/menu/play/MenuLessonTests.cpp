#include <doctest/doctest.h>

#include "app/LocalServer.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "game/session/GameNetHost.h"
#include "game/session/TutorialFlags.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProgress.h"
#include "game/sync/PersonFields.h"
#include "net/PlaneTcpMgr.h"
#include "support/journey/Playthrough.h"
#include "ui/menu/UI_MainMenu.h"
#include "whole/ui/menu/play/PlayPageFixture.h"

// A lesson cuts one button of the menu out of a mask that takes every other touch, and takes no back key: begun under
// a window that covers the menu, it would leave the player nothing to tap.
TEST_CASE("the chests' lesson waits until the world chat, opened as they are announced, has closed") {
    PlayPageFixture menu;
    Journey& game = menu.game;
    Running<PlayerProgress>().mAchieveStage_ = UnlockStages::UL_Chat;
    // The first-pay gift, which pops up once a run past the first stage, has been seen in this run.
    Manager<PersonFields>().IsHaveShowSpecialKAC = true;
    // The first chest of the shop was never opened: its lesson was cut short on an earlier visit.
    Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
    Manager<TutorialFlags>().mOpenTreasureBoxTag_ = false;
    menu.OpenPage(true);
    // What the page puts up by itself is tapped away.
    for (int round = 0; round < 5; ++round) {
        game.RunSeconds(3);
        if (UI_Manager::GetInstance()->GetWindowCountInLayer(UILayer::kPopUp) == 0) break;
        UI_Manager::GetInstance()->RemoveAllWindowByLayerName(UILayer::kPopUp);
    }
    REQUIRE(game.OpenWindows() == std::vector<std::string>{"UI_MainMenu"});

    // The menu announces the chests on a quiet screen, and the player taps the chat's strip before the announcement
    // shows, a tenth of a second later.
    UI_MainMenu::ChestBoxUnlock();
    game.Tap("Bg_Chat_Minimized");
    game.WaitFor("UI_Chat_Channel");
    REQUIRE(game.RunUntil([&] { return game.IsOpen("UI_Main_SkillEquip_Unlock"); }, 5));
    game.WaitUntilGone("UI_Main_SkillEquip_Unlock", 10);
    game.RunSeconds(1);
    CHECK(playthrough::Tutoring().empty());
    REQUIRE(playthrough::IsReachable("UI_Chat_Channel/Btn_Back"));

    game.Tap("UI_Chat_Channel/Btn_Back");
    game.WaitUntilGone("UI_Chat_Channel");
    REQUIRE(game.RunUntil([] { return playthrough::Tutoring() == "OpenBox"; }, 2));
    // Over the menu alone, the hand leads on to the shop's free chest.
    REQUIRE(game.RunUntil([] { return playthrough::IsReachable("UI_MainMenu/Icon1"); }, 3));
    game.Tap("UI_MainMenu/Icon1");
    CHECK(game.RunUntil([] { return playthrough::IsReachable("UI_MainMenu/Btn_Free_O"); }, 5));
}

TEST_CASE(
    "a lesson begun while the link is made anew ends when the game gives up, and the lost link's window takes "
    "its tap") {
    PlayPageFixture menu;
    Journey& game = menu.game;
    menu.OpenPage();
    // The server takes the connection and answers nothing, so the link never comes back by itself.
    const Handle<LocalServer> server = Scenes::Find("LocalServer")->GetComponent<LocalServer>();
    server->SetEnabled(false);
    const auto tcp = PlaneTcpMgr::GetInstance();
    tcp->Disconnect();
    tcp->TryReconnect();
    game.RunSeconds(1);
    // The menu leads on to its chests in the seconds before the game gives up.
    UI_TutorManager::GetInstance()->RunTutorWithName("OpenBox");
    REQUIRE(playthrough::Tutoring() == "OpenBox");
    REQUIRE(game.RunUntil([&game] { return game.IsOpen("UI_Tips_Network_Error"); }, 10));
    game.RunSeconds(0.5);
    CHECK(playthrough::Tutoring().empty());
    REQUIRE(playthrough::IsReachable("UI_Tips_Network_Error/Btn_Confirm"));

    server->SetEnabled(true);
    game.Tap("UI_Tips_Network_Error/Btn_Confirm");
    game.WaitUntilGone("UI_Tips_Network_Error", 15);
    REQUIRE(game.RunUntilAnswered([&tcp] { return tcp->IsConnect() && tcp->IsCheckHearBeat(); }));
    CHECK(game.RunUntil([] { return playthrough::IsReachable("UI_MainMenu/Icon1"); }, 3));
}

TEST_CASE(
    "a lesson that ran when the game went to the background ends when it comes back offline, and the lost link's "
    "window takes its tap") {
    // The platform's word on the device's network.
    struct Network final : GameNetHost {
        bool up = true;
        bool IsNetworkConnected() override { return up; }
    };
    PlayPageFixture menu;
    Journey& game = menu.game;
    menu.OpenPage();
    const auto network = std::make_shared<Network>();
    NetHost::Install(network);
    UI_TutorManager::GetInstance()->RunTutorWithName("OpenBox");
    REQUIRE(playthrough::Tutoring() == "OpenBox");
    game->SetFocused(false);
    game.RunSeconds(0.1);
    network->up = false;
    game->SetFocused(true);
    REQUIRE(game.RunUntil([&game] { return game.IsOpen("UI_Tips_Network_Error"); }, 5));
    game.RunSeconds(0.5);
    CHECK(playthrough::Tutoring().empty());
    REQUIRE(playthrough::IsReachable("UI_Tips_Network_Error/Btn_Confirm"));

    network->up = true;
    game.Tap("UI_Tips_Network_Error/Btn_Confirm");
    game.WaitUntilGone("UI_Tips_Network_Error", 15);
    const auto tcp = PlaneTcpMgr::GetInstance();
    REQUIRE(game.RunUntilAnswered([&tcp] { return tcp->IsConnect() && tcp->IsCheckHearBeat(); }));
    CHECK(game.RunUntil([] { return playthrough::IsReachable("UI_MainMenu/Icon1"); }, 3));
}
