/*
 * Brings a new player to the main menu as one who has long played, in two launches. The first runs
 * until the battle scene, after which the player's account is aged in the server's store; the
 * relaunch then starts from the changed account. Events are started only once the menu is reached,
 * and the windows that pop up are closed last.
 */
#include "MenuPlayer.h"

#include <stdexcept>
#include <string>

#include "app/LocalServer.h"
#include "backend/store/Database.h"
#include "engine/core/scene/Scenes.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/TutorialFlags.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "ops/PlaneTcpOp.h"
#include "support/client/AgedPlayer.h"
#include "support/game/NewPlayer.h"
#include "support/player/Journey.h"

namespace {

constexpr int kStagesCleared = 30;
constexpr double kPatience = 60;

constexpr std::string_view kEvents[] = {"LuckyChest",  "EpicLotto",  "GemWheel",      "DiceBoard", "Forging",
                                        "GemCarnival", "Expedition", "ProvingGround", "BallPass",  "TotalPay",
                                        "CustomGift",  "NoonSupply", "NightSupply"};

bool IsInMenu() {
    return Scenes::CurrentName() == "Scene_MainMenu" && PlaneTcpOp::IsLogin;
}

}  // namespace

void Require(bool holds, std::string_view what) {
    if (!holds) throw std::runtime_error(std::string(what));
}

void ReachMenuWithEvents(Journey& game) {
    game.Begin();
    Require(game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, kPatience), "no first battle");
    Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
    Manager<TutorialFlags>().mOpenTreasureBoxTag_ = true;
    MarkFirstBattleBehind();
    game.RunSeconds(1);
    {
        // The block closes the store before the game is launched again.
        backend::Database db(Engine::Current().DataFolder() / "backend" / "store.sqlite");
        std::string uuid;
        // The latest login picks the player just begun, should the store hold others; without
        // accounts the text stays empty and the check below throws.
        db.Query("SELECT uuid FROM accounts ORDER BY last_login_ms DESC LIMIT 1", {},
                 [&](const backend::Row& row) { uuid = row.Text(0); });
        Require(!uuid.empty(), "no player on the server");
        AgeOnServer(db, uuid, kEightDaysMillis, kStagesCleared);
    }
    game.Relaunch();
    Require(game.RunUntil(IsInMenu, kPatience), "no menu");
    for (const std::string_view event : kEvents)
        Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server().StartEventNow(event);
    TimedRefreshInfoManager::GetInstance()->Execute();
    game.RunSeconds(3);
    // At most 20 presses, 30 seconds in all, as a press may leave a window open; what remains is
    // removed outright.
    for (int round = 0; round < 20 && UI_Manager::GetInstance()->GetWindowCountInLayer(UILayer::kPopUp) > 0; ++round) {
        game.PressBack();
        game.RunSeconds(1.5);
    }
    UI_Manager::GetInstance()->RemoveAllWindowByLayerName(UILayer::kPopUp);
    game.RunSeconds(1);
}
