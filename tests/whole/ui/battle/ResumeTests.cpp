#include <doctest/doctest.h>

#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/SavedBattle.h"
#include "support/player/Journey.h"
#include "ui/battle/resume/UI_ResumeGame.h"

namespace {

/// Saves the battle as running, and offers to resume it.
void Interrupt(Journey& game) {
    REQUIRE(game.RunUntil([] { return Manager<CurrentBattle>().GetGameState() == GameState::ePlaying; }, 60));
    plane::SetInvincible(true);
    // After the HUD has taken the back key, so that the key comes to this window first.
    game.RunSeconds(3);
    Manager<SavedBattle>().mInBattleTag_ = true;
    UI_Manager::Open<UI_ResumeGame>();
    game.RunSeconds(0.5);
}

}  // namespace

TEST_CASE("giving up an interrupted battle, by the button or the back key, drops its save") {
    Journey game = Journey::InBattle(Journey::Stage{1});
    Interrupt(game);
    SUBCASE("the button") {
        game.Tap("UI_ResumeGame/Btn_Cancel");
    }
    SUBCASE("the back key") {
        game.PressBack();
    }
    game.WaitUntilGone(UI_ResumeGame::kName);
    CHECK_FALSE(Manager<SavedBattle>().mInBattleTag_);
    CHECK_FALSE(Manager<CurrentBattle>().mResumeGameTag);
}

TEST_CASE("resuming an interrupted battle enters its stage with the server again, in resume mode") {
    // A new player, signed in, in the first battle: the server lets it enter stage 0.
    Journey game;
    game.Begin();
    Interrupt(game);
    game.Tap("UI_ResumeGame/Btn_Confirm");
    REQUIRE(game.RunUntil([] { return Manager<CurrentBattle>().mResumeGameTag; }));
    CHECK(Manager<CurrentBattle>().GetGameState() == GameState::eReadyPlay);
    game.WaitUntilGone(UI_ResumeGame::kName);
    game.WaitFor("UI_LoadingSpine");
}
