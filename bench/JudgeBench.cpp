#include <sys/resource.h>

#include <chrono>

#include "Bench.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/client/BattleCases.h"
#include "support/player/Journey.h"
#include "support/player/Pilot.h"

namespace {

/// A stage of three minutes, in the battle's frames.
constexpr double kThreeMinutes = 3 * 60 * 60;
constexpr double kBattleSeconds = 600;
constexpr int kFlights = 4;

double SecondsOf(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// A new player's first battle, flown by the pilot and judged again. The judge's start, its assets and tables, is paid
/// once a process, so a flight's time is what more flights in the same process add.
const Bench kJudge("judge", [] {
    BattleCases cases(1, {PlaneTcp::NormalLevelEnterNew}, {PlaneTcp::NormalLevelOverAboutData});
    Journey game;
    game.Begin();
    Pilot pilot(game);
    pilot.AnswerByTouch(true);
    if (!pilot.FlyUntil(
            [&] {
                game.FollowLesson();
                return cases.Last().has_value();
            },
            kBattleSeconds)) {
        throw std::runtime_error("the first battle sent no report");
    }
    const Judge::BattleCase battle = *cases.Last();
    double frames = 0;
    const double once = SecondsOf([&] { frames = static_cast<double>(RunJudge({battle}).at(0).flownframes()); });
    const double many = SecondsOf([&] { RunJudge(std::vector<Judge::BattleCase>(kFlights + 1, battle)); });
    const double flight = (many - once) / kFlights;
    Bench::Report("judge_flight_of_three_minutes_s", flight * kThreeMinutes / frames);

    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    // Kilobytes on Linux: the largest of the judge's processes, which flew the most battles.
    Bench::Report("judge_resident_mib", static_cast<double>(children.ru_maxrss) / 1024.);
});

}  // namespace
