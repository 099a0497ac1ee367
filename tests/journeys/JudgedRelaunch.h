#pragma once

#include <doctest/doctest.h>

#include <memory>

#include "app/LocalServer.h"
#include "backend/judge/BattleJudge.h"
#include "engine/core/scene/Scenes.h"
#include "ops/PlaneTcpOp.h"
#include "support/player/Journey.h"

/// Launches the game again on its own server with this judge beside it, and waits until it is logged in at the menu.
inline void RelaunchJudgedBy(Journey& game, const std::shared_ptr<backend::BattleJudge>& judge) {
    game.AfterEachLaunch(
        [judge] { Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server().SetJudge(judge, true); });
    game.RunSeconds(1);
    game.Relaunch();
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu" && PlaneTcpOp::IsLogin; }, 60));
    game.CloseInterruptions(3);
}
