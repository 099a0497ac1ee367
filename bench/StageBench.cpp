/*
 * Has the pilot fly one stage and divides the advance of the engine's clock by the seconds that
 * the flight really took: 100 s of engine time flown in 2 s gives 50, which just meets the goal.
 */
#include "Bench.h"

#include "game/flow/CurrentBattle.h"
#include "support/player/Journey.h"
#include "support/player/Pilot.h"

namespace {

constexpr double kLongestStageSeconds = 240;

const Bench::GoalOf kGoal("stage_vs_realtime", Bench::AtLeast(50));

/// The pilot's own thinking is part of the time.
const Bench kStage("stage", [] {
    Journey game = Journey::InBattle(Journey::Stage{0});
    const double start = Time::RealNow();
    const auto isWon = [] { return !Manager<CurrentBattle>().IsLevelDefeat; };
    const auto isOver = [&] { return isWon() || Manager<CurrentBattle>().GetGameState() == GameState::eEndPlay; };
    // One call only, since a flight uses up its battle.
    const double spent =
        Bench::MedianSeconds(1, [&] { std::ignore = Pilot(game).FlyUntil(isOver, kLongestStageSeconds); });
    Bench::Report("stage_vs_realtime", (Time::RealNow() - start) / spent);
});

}  // namespace
