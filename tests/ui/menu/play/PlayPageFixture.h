#pragma once

#include "engine/core/scene/Scenes.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/TutorialFlags.h"
#include "ops/PlaneTcpOp.h"
#include "support/player/Journey.h"
#include "ui/menu/play/Page_PlaySAComponent.h"

/// A logged-in player who has flown the first battle and bought a talent, in the menu's scene, with the play page open
/// as the menu opens it: by its name.
struct PlayPageFixture {
    PlayPageFixture() {
        game.Begin();
        REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 60));
        // Past the first battle and the first talent, so that no lesson covers the page.
        Manager<TutorialFlags>().mBattleTutorialMoveTag_ = true;
        Manager<TutorialFlags>().mTalentTimeCollectTeachTag_ = true;
        PlaneTcpOp::UpdateTeachVars();
        game.RunSeconds(1);
        game.Relaunch();
        REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu" && PlaneTcpOp::IsLogin; }, 60));
        game.RunSeconds(1);
    }

    Handle<Page_PlaySAComponent> OpenPage() {
        const Handle<Node> node = UI_Manager::GetInstance()->CreateAndAddWindowByName("Page_Play", UILayer::kCommon);
        REQUIRE(node);
        game.Step(2);
        return node->GetComponent<Page_PlaySAComponent>();
    }

    Journey game;
};
