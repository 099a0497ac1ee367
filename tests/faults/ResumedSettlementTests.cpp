#include <doctest/doctest.h>

#include <chrono>

#include "engine/core/scene/Scenes.h"
#include "engine/ui/controls/Button.h"
#include "framework/windows/UI_Manager.h"
#include "support/journey/Playthrough.h"
#include "support/player/Pilot.h"
#include "ui/battle/UI_GameOver.h"
#include "ui/battle/UI_InGame_Shop_Exp.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

using namespace std::chrono_literals;

bool InScene(std::string_view name) {
    return Scenes::CurrentName() == name;
}

/// The merchant between waves is sent on, and a lost plane revived with gems, as a player who buys nothing does.
void AnswerBattleWindows(Journey& game) {
    if (const auto shop = UI_Manager::Find<UI_InGame_Shop_Exp>(); shop && shop->Panel_Shop_Exp) {
        const Handle<Button> leave = shop->Panel_Shop_Exp->Btn_Close.Get();
        if (leave && leave->GetNode().IsActive() && leave->IsInteractable()) game.Tap("UI_InGame_Shop_Exp/Btn_Close");
    }
    if (!Journey::FindAll("UI_Revive/Btn_GemRevive").empty()) {
        game.LiftFinger();
        game.RunSeconds(0.5);
        game.Tap("UI_Revive/Btn_GemRevive");
    }
    game.FollowLesson();
}

/// A player past the first battle, with gems for revives, who starts the furthest stage from the menu.
Journey& StartStage(InHangar& hangar, bool nextDay) {
    Journey& game = hangar.game;
    InHangar::ReachStage(2);
    InHangar::GiveGems(2000);
    if (nextDay) {
        game.Clock().Advance(24h);
        game.Relaunch();
        REQUIRE(game.RunUntil([] { return InScene("Scene_MainMenu"); }, 60));
        // The new day's windows come and go first.
        game.RunSeconds(3);
    }
    game.WaitFor("Btn_StartGame", 30);
    game.Tap("Btn_StartGame");
    REQUIRE(game.RunUntil([] { return InScene("Scene_Game"); }, 60));
    return game;
}

/// Flies on until the settlement shows, and taps through it back to the menu.
void FlyToMenu(Journey& game) {
    Pilot pilot(game);
    const bool settled = pilot.FlyUntil([&] { return AnswerBattleWindows(game), game.IsOpen("UI_GameOver"); }, 600);
    INFO("open windows: ", Join(game.OpenWindows(), ", "));
    REQUIRE(settled);
    const auto isLeft = [&] {
        if (game.IsOpen("UI_LevelUp_Reward")) {
            game.Tap("UI_LevelUp_Reward/Panel");
        } else if (game.IsOpen("UI_Rating")) {
            game.Tap("UI_Rating/Btn_Later");
        } else if (!Journey::FindAll("UI_GameOver/Btn_Ok").empty()) {
            game.RunSeconds(0.5);
            game.Tap("UI_GameOver/Btn_Ok");
        }
        return InScene("Scene_MainMenu");
    };
    REQUIRE(game.RunUntil(isLeft, 60));
    game.RunSeconds(5);
}

/// Flies for a while, is killed, and answers the offer to resume at the next start with that button.
void KillInBattleAndAnswer(Journey& game, double seconds, std::string_view button) {
    Pilot pilot(game);
    (void)pilot.FlyUntil([&] { return AnswerBattleWindows(game), false; }, seconds);
    game.RelaunchAfterKill();
    const std::string control = fmt::format("UI_ResumeGame/{}", button);
    game.WaitFor(control, 60);
    game.RunSeconds(1);
    game.Tap(control);
    game.WaitUntilGone("UI_ResumeGame");
}

bool IsSettledOnServer() {
    bool open = true;
    InHangar::OnServer([&](backend::Ledger& ledger) { open = ledger.Counter("campaign.open") != 0; });
    return !open;
}

}  // namespace

// The game doubles the coins of the day's first battle by what the server's login record says of it, so a battle
// resumed after a start anew is paid by the server's word; on the first day nothing is doubled.
TEST_CASE("a battle resumed after a kill is paid the same in the game and on the server, on the first day and after") {
    for (const bool nextDay : {false, true}) {
        CAPTURE(nextDay);
        InHangar hangar;
        Journey& game = StartStage(hangar, nextDay);
        KillInBattleAndAnswer(game, 25, "Btn_Confirm");
        REQUIRE(game.RunUntil([] { return InScene("Scene_Game"); }, 60));
        FlyToMenu(game);
        // Stamina as well: a resumed battle takes none again.
        CHECK(Join(CheckLedgerMirrorsGame(), "; ") == "");
    }
}

// A battle is over once its report goes, whether it was flown to its end or quit; only the answer is lost.
TEST_CASE("killed after the server settled a battle and before the game heard it, the game starts with what it won") {
    for (const bool quit : {false, true}) {
        CAPTURE(quit);
        InHangar hangar;
        Journey& game = StartStage(hangar, false);
        Pilot pilot(game);
        const auto isReported = [] {
            const auto window = UI_Manager::Find<UI_GameOver>();
            return window && window->ReportsSent() > 0;
        };
        if (quit) {
            (void)pilot.FlyUntil([&] { return AnswerBattleWindows(game), false; }, 10);
            game.LiftFinger();
            game.RunSeconds(0.5);
            playthrough::QuitBattle(game);
        }
        REQUIRE(pilot.FlyUntil([&] { return AnswerBattleWindows(game), isReported(); }, 600));
        for (int frame = 0; frame < 600 && !IsSettledOnServer(); ++frame) game.Step();
        REQUIRE(IsSettledOnServer());
        REQUIRE_FALSE(UI_Manager::Find<UI_GameOver>()->IsOutcomeApplied());
        const int64_t gold = PlayerMirror::OfGame().gold;

        game.RelaunchAfterKill();
        REQUIRE(game.RunUntil([] { return *OperationFrame::IsLogin; }, 60));
        game.RunSeconds(3);
        // Nothing offers to fly it, and pay it, again: the server would take a resume for a new battle.
        CHECK_FALSE(game.IsOpen("UI_ResumeGame"));
        if (!quit) CHECK(PlayerMirror::OfGame().gold > gold);
        CHECK(Join(CheckLedgerMirrorsGame(), "; ") == "");
    }
}

TEST_CASE("a battle given up after a kill, and then flown again, takes its stamina once each time") {
    InHangar hangar;
    Journey& game = StartStage(hangar, false);
    KillInBattleAndAnswer(game, 10, "Btn_Cancel");
    game.RunSeconds(2);
    game.WaitFor("Btn_StartGame", 30);
    game.Tap("Btn_StartGame");
    REQUIRE(game.RunUntil([] { return InScene("Scene_Game"); }, 60));
    FlyToMenu(game);
    CHECK(Join(CheckLedgerMirrorsGame(), "; ") == "");
}
