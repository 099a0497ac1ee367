#include <doctest/doctest.h>

#include "battle/player/Player.h"
#include "battle/waves/WaveController.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/session/SessionFlags.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/sync/catalogues/ModeCatalogue.h"
#include "net/RequestOrder.h"
#include "support/KeepScreen.h"
#include "support/player/Journey.h"
#include "tables/Activity.h"

namespace {

void Quit(Journey& game) {
    game.Tap("UI_InGame/BtnPause");
    game.WaitFor("UI_Pause");
    game.RunSeconds(0.7);
    game.Tap("UI_Pause/Btn_Menu");
    game.WaitFor("UI_Tips_QuitStage");
    game.Tap("UI_Tips_QuitStage/Btn_Quit");
    game.WaitUntilGone("UI_Tips_QuitStage");
}

}  // namespace

TEST_CASE("each kind of expedition battle is one wave, and a win leads back to the map") {
    for (const int event : {0, 1, 2}) {
        CAPTURE(event);
        Journey game = Journey::InBattle([event] {
            SessionFlags::IsUseTcp = false;
            Manager<CurrentBattle>().SetCurrentActivityModeType(tables::Activity::row::Expedition, true);
            Running<StageCatalogue>().SetExpeditionActivityExtraData(event, 0);
        });
        game.WaitForWave(0);
        plane::SetInvincible(true);
        game.RunSeconds(4);
        KeepScreen(fmt::format("expedition{}", event));
        const auto wave = Manager<CurrentBattle>().mCurrentWaveController_;
        REQUIRE(wave);
        CHECK(wave->mHadBossStage_ == (event == 2));
        wave->DoForceEndWaveLogic();
        CHECK(game.RunUntil([] { return Running<ModeCatalogue>().IsShowExpeditionMainUI; }, 30));
    }
}

// The journey has not logged in, so the quit's report waits for its answer as long as the test runs, and the battle
// plays on meanwhile, as it does over a slow link.
TEST_CASE(
    "an expedition battle quit is reported once, though before the answer its plane falls, its wave ends or the "
    "player quits again") {
    Journey game = Journey::InBattle([] {
        Manager<CurrentBattle>().SetCurrentActivityModeType(tables::Activity::row::Expedition, true);
        Running<StageCatalogue>().SetExpeditionActivityExtraData(0, 0);
    });
    game.WaitForWave(0);
    game.RunSeconds(3);
    const uint64_t before = request_order::Queued();
    Quit(game);
    REQUIRE(request_order::Queued() == before + 1);

    SUBCASE("the plane falls") {
        Player::Current()->ChangeHp(-1'000'000);
    }
    SUBCASE("the wave ends") {
        plane::SetInvincible(true);
        const auto wave = Manager<CurrentBattle>().mCurrentWaveController_;
        REQUIRE(wave);
        wave->DoForceEndWaveLogic();
    }
    SUBCASE("the player quits again") {
        game.RunSeconds(3);
        Quit(game);
    }
    game.RunSeconds(8);
    CHECK(request_order::Queued() == before + 1);
}
