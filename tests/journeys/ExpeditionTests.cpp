#include <doctest/doctest.h>

#include "battle/waves/WaveController.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/session/SessionFlags.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/sync/catalogues/ModeCatalogue.h"
#include "support/KeepScreen.h"
#include "support/player/Journey.h"
#include "tables/Activity.h"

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
