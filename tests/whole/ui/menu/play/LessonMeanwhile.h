#pragma once

#include <doctest/doctest.h>

#include <functional>

#include "app/LocalServer.h"
#include "engine/core/scene/Scenes.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/GuidePops.h"
#include "net/PlaneTcpMgr.h"
#include "support/journey/Playthrough.h"
#include "support/player/Journey.h"

/// A claim whose window goes before the server answers, and a lesson of the menu that begins before the answer comes:
/// while the link is made anew the claim waits to be sent, and no waiting sign is over the screen meanwhile. The
/// answer is held back while `claim` taps the claim and the player goes back to the bare menu; the lesson begins, and
/// then the answer comes. Its got-items pop-up, over the whole screen, would lie over the tab that the lesson marks:
/// it shows once the lesson is over, and is closed.
inline void CheckGotItemsWaitForLessonBegunMeanwhile(Journey& game, const std::function<void()>& claim) {
    const Handle<LocalServer> server = Scenes::Find("LocalServer")->GetComponent<LocalServer>();
    server->SetEnabled(false);
    claim();
    // What the menu puts up by itself as the screen frees goes too.
    for (int round = 0; round < 5; ++round) {
        game.RunSeconds(0.5);
        if (UI_Manager::GetInstance()->GetWindowCountInLayer(UILayer::kPopUp) == 0) break;
        UI_Manager::GetInstance()->RemoveAllWindowByLayerName(UILayer::kPopUp);
    }
    REQUIRE(UI_Manager::GetInstance()->GetWindowCountInLayer(UILayer::kPopUp) == 0);
    Manager<GuidePops>().RunTutorAFK();
    REQUIRE(playthrough::Tutoring() == "Afk");

    server->SetEnabled(true);
    REQUIRE(game.RunUntil([] { return !PlaneTcpMgr::GetInstance()->IsAwaitingReply(); }, 10));
    game.RunSeconds(1);
    CHECK_FALSE(game.IsOpen("UI_GotItem"));
    CHECK(playthrough::IsReachable("UI_MainMenu/Icon4"));
    UI_TutorManager::GetInstance()->ForceEndTutor();
    game.WaitFor("UI_GotItem");
    game.Tap("UI_GotItem/Btn_Close");
    game.WaitUntilGone("UI_GotItem");
    game.RunSeconds(1);
}
