#include <sys/resource.h>

#include <chrono>
#include <stdexcept>

#include "Bench.h"
#include "FirstBattle.h"
#include "support/client/BattleCases.h"

namespace {

/// A stage of three minutes, in the battle's frames.
constexpr double kThreeMinutes = 3 * 60 * 60;
const int kFlights = Bench::Count(4, 1);

const Bench::GoalOf kFlightGoal("judge_flight_of_three_minutes_s", Bench::Below(0.25));
const Bench::GoalOf kResidentGoal("judge_resident_mib", Bench::Below(120));

double SecondsOf(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// A new player's first battle, flown by the pilot and judged again. The judge's start, its assets and tables, is paid
/// once a process, so a flight's time is what more flights in the same process add.
const Bench kJudge("judge", [] {
    const Judge::BattleCase battle = FlownFirstBattle();
    Judge::Verdict verdict;
    const double once = SecondsOf([&] { verdict = RunJudge({battle}).at(0); });
    if (verdict.outcome() != Judge::Verdict::FLOWN) throw std::runtime_error("the judge did not fly the battle");
    const auto frames = static_cast<double>(verdict.flownframes());
    const double many = SecondsOf([&] { RunJudge(std::vector<Judge::BattleCase>(kFlights + 1, battle)); });
    const double flight = (many - once) / kFlights;
    Bench::Report("judge_flight_of_three_minutes_s", flight * kThreeMinutes / frames);

    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    // Kilobytes on Linux: the largest of the judge's processes, the loaded game and each flight forked from it.
    Bench::Report("judge_resident_mib", static_cast<double>(children.ru_maxrss) / 1024.);
});

}  // namespace
