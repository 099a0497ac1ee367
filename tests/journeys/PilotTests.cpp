#include <doctest/doctest.h>

#include "battle/player/Player.h"
#include "chat/PvpMatch.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/modes/EndlessBattle.h"
#include "game/flow/score/BattleScore.h"
#include "game/modes/HonorRoad.h"
#include "game/modes/TrialField.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/StageCatalogue.h"
#include "support/player/Journey.h"
#include "support/player/Pilot.h"
#include "tables/Activity.h"

TEST_CASE("the pilot fights through the first waves by touch, and the same seed gives the same battle") {
    const auto fight = [](uint64_t seed) {
        Journey game = Journey::InBattle(Journey::Stage{0}, seed);
        CHECK(Pilot(game).FlyUntil([] { return Manager<CurrentBattle>().GetCurrentWaveIndex() == 4; }, 150));
        const Vec3 at = Player::Current()->GetNode().Position();
        return Format("frame {0}, at {1} {2}, {3} HP", Time::FrameCount(), at.x, at.y, Player::Current()->GetHp());
    };
    const std::string first = fight(5);
    CHECK(first == fight(5));
    CHECK(first != fight(6));
}

TEST_CASE("the pilot shoots its way through the first waves of each mode, or through a short battle") {
    namespace activity = tables::Activity::row;
    struct Battle {
        const char* name;
        std::function<void()> choose;
        /// The wave that it reaches by shooting; a boss takes longer to shoot down than a wave.
        int wave = 2;
    };
    const Battle battles[] = {
        {"Defend",
         [] {
             Running<PlayerProgress>().mAchieveStage_ = 4;
             Manager<CurrentBattle>().SetCurrentStageIndex(4);
         }},
        {"Endless", [] { Manager<EndlessBattle>().SetCurrentStageEndless(); }},
        {"Duel",
         [] {
             Manager<CurrentBattle>().SetCurrentActivityModeType(activity::Duel, true);
             Running<StageCatalogue>().SetCurrentPvpData(PvpLevelDataType::eCoinLevel);
         }},
        {"BossRush", [] { Manager<CurrentBattle>().SetCurrentActivityModeType(activity::BossRush, true); }, 1},
        {"HonorRoad", [] { Manager<HonorRoad>().SetCurrentHonorRoadModeIndex(1); }, 1},
        {"Trial", [] { Manager<TrialField>().SetCurrentTrialFieldModeIndex(1); }},
        {"Zone", [] { Manager<CurrentBattle>().SetCurrentActivityModeType(activity::Zone1, true); }},
    };
    for (const Battle& chosen : battles) {
        CAPTURE(std::string(chosen.name));
        Journey game = Journey::InBattle(chosen.choose);
        const CurrentBattle& battle = Manager<CurrentBattle>();
        // What is tested is that shots win waves, not the balance.
        const auto isFarEnough = [&] {
            plane::SetInvincible(true);
            return battle.GetCurrentWaveIndex() >= chosen.wave || Manager<BattleScore>().IsLevelComplete();
        };
        CHECK(Pilot(game).FlyUntil(isFarEnough, 300));
        CHECK(Manager<BattleScore>().GetLevelScore() > 0);
    }
}
