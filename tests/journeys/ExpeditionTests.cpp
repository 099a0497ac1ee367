/*
 * Ends expedition battles in several ways and checks what follows: the way back to the map, or the
 * number of requests queued. Each case sets the mode and the event data in the callback handed to
 * Journey::InBattle, waits for wave 0 and lets the battle run a few seconds before ending it. The
 * endings are a forced wave end, a huge loss of hit points and a quit through the pause window.
 * The last two cases read the queue's counter just before the first ending and measure from there.
 */
#include <doctest/doctest.h>

#include <functional>
#include <optional>

#include "battle/player/Player.h"
#include "battle/waves/WaveController.h"
#include "engine/core/scene/Scenes.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/session/SessionFlags.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/sync/catalogues/ModeCatalogue.h"
#include "net/PlaneTcpMgr.h"
#include "net/RequestOrder.h"
#include "ops/PlaneTcpOp.h"
#include "support/KeepScreen.h"
#include "support/LogWatch.h"
#include "support/player/Journey.h"
#include "tables/Activity.h"

namespace {

// Returns once the confirmation window is gone, without waiting for the scene to change, so
// callers that need the menu must wait for it themselves.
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
        // Without this the plane could fall during the four seconds of play, and the battle would
        // end as a loss before its wave is looked at.
        plane::SetInvincible(true);
        game.RunSeconds(4);
        KeepScreen(fmt::format("expedition{}", event));
        const auto wave = Manager<CurrentBattle>().mCurrentWaveController_;
        REQUIRE(wave);
        // Only event 2 expects a boss: for 0 and 1 the right side is false, so a boss flag set
        // there fails the check too.
        CHECK(wave->mHadBossStage_ == (event == 2));
        wave->DoForceEndWaveLogic();
        CHECK(game.RunUntil([] { return Running<ModeCatalogue>().IsShowExpeditionMainUI; }, 30));
    }
}

// The journey has not logged in, so the first report waits for its answer as long as the test runs, and the battle
// plays on meanwhile, as it does over a slow link.
TEST_CASE(
    "an expedition battle is reported once, whichever of its quit, its plane falling and its wave ending comes first "
    "before the answer") {
    Journey game = Journey::InBattle([] {
        Manager<CurrentBattle>().SetCurrentActivityModeType(tables::Activity::row::Expedition, true);
        Running<StageCatalogue>().SetExpeditionActivityExtraData(0, 0);
    });
    game.WaitForWave(0);
    game.RunSeconds(3);
    const auto fall = [&] { Player::Current()->ChangeHp(-1'000'000); };
    const auto endWave = [&] {
        // Keeps the plane from falling around the forced end, so that the wave's ending is what
        // closes the battle.
        plane::SetInvincible(true);
        const auto wave = Manager<CurrentBattle>().mCurrentWaveController_;
        REQUIRE(wave);
        wave->DoForceEndWaveLogic();
    };
    const auto quit = [&] { Quit(game); };
    // doctest runs the whole case anew for each SUBCASE, so each of the five orders gets its own
    // battle. The first one has an empty body because it uses these defaults.
    std::function<void()> first = quit;
    std::function<void()> then = fall;
    SUBCASE("quit, then the plane falls") {}
    SUBCASE("quit, then the wave ends") {
        then = endWave;
    }
    SUBCASE("quit, then quit again") {
        then = quit;
    }
    SUBCASE("the plane falls, then the player quits") {
        first = fall;
        then = quit;
    }
    SUBCASE("the wave ends, then the player quits") {
        first = endWave;
        then = quit;
    }
    const uint64_t before = request_order::Queued();
    first();
    // Exactly one more is required: with 5 requests queued before, the count must reach 6 here and
    // still be 6 after the second ending.
    REQUIRE(game.RunUntil([&] { return request_order::Queued() == before + 1; }, 10));
    game.RunSeconds(1);
    then();
    // Time for a second report to show up; a count taken straight after then() could pass before
    // one was queued.
    game.RunSeconds(8);
    CHECK(request_order::Queued() == before + 1);
}

TEST_CASE("a lost expedition battle whose report the server refuses is still left through the pause window") {
    Journey game = Journey::InBattle([] {
        Manager<CurrentBattle>().SetCurrentActivityModeType(tables::Activity::row::Expedition, true);
        Running<StageCatalogue>().SetExpeditionActivityExtraData(0, 0);
    });
    // Logged in, but the server never opened this battle: it refuses each report of it.
    const ExpectedError refused("ReqExpeditionModeOverAboutData,error code:404");
    PlaneTcpMgr::GetInstance()->Init();
    // Empty until the callback runs, which tells an answer still awaited from a failed login: the
    // first REQUIRE waits for an answer, the second demands that it is true.
    std::optional<bool> loggedIn;
    PlaneTcpOp::LoginStepOne("", [&](bool result) { loggedIn = result; });
    REQUIRE(game.RunUntil([&] { return loggedIn.has_value(); }, 30));
    REQUIRE(*loggedIn);
    game.WaitForWave(0);
    game.RunSeconds(3);
    const uint64_t before = request_order::Queued();
    Player::Current()->ChangeHp(-1'000'000);
    REQUIRE(game.RunUntil([&] { return request_order::Queued() > before; }, 10));
    game.RunSeconds(2);
    // The refusal alone must not leave the battle, or the quit below would have no pause button to
    // tap.
    REQUIRE(Scenes::CurrentName() == "Scene_Game");

    Quit(game);
    CHECK(game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu"; }, 30));
}
