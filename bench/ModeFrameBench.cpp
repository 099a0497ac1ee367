#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Bench.h"
#include "engine/core/runtime/Time.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/modes/EndlessBattle.h"
#include "support/client/ModeChoices.h"
#include "support/journey/PerfectPlay.h"
#include "support/player/Journey.h"
#include "support/player/Pilot.h"

namespace {

const int kRuns = Bench::Count(5, 1);
/// The short form flies each run this long at most.
constexpr double kShortSeconds = 5;

const Bench::GoalOf kGoals[] = {
    {"frame_slowest_share", Bench::Below(0.25)},         {"frame_slowest_share_campaign", Bench::Below(0.25)},
    {"frame_slowest_share_endless", Bench::Below(0.25)}, {"frame_slowest_share_duel", Bench::Below(0.25)},
    {"frame_slowest_share_raid", Bench::Below(0.25)},
};

/// A battle of a mode: how it is chosen, and how long it is flown once its first wave is fought.
struct Run {
    const char* name;
    std::function<void()> choose;
    double seconds;
    /// Where the run is far enough, if before its seconds are up.
    std::function<bool()> isFarEnough;
    /// Whether what comes well onto the screen is shot down at once, so that the run gets past its bosses and decks.
    bool shootsDown = true;
};

bool IsOver() {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    return !battle.IsLevelDefeat || battle.GetGameState() == GameState::eEndPlay;
}

const std::vector<Run>& Runs() {
    static const std::vector<Run> runs{
        // The first stage to its end, by the pilot's own shots.
        {"campaign", [] { Manager<CurrentBattle>().SetCurrentStageIndex(0); }, 240, IsOver, false},
        // Past its first boss and on to its second map.
        {"endless", [] { Manager<EndlessBattle>().SetCurrentStageEndless(); }, 240,
         [] { return Manager<CurrentBattle>().GetCurrentWaveIndex() >= 11 || IsOver(); }},
        // To the end that the rival's states decide.
        {"duel", ChooseRobotDuel, 240, IsOver},
        // Its three decks and their guardians, to the end of the fight.
        {"raid", ChooseRaidOnFullDecks, 180, IsOver},
    };
    return runs;
}

/// The slowest logic frame of a run, as a share of a 60 Hz frame: of those in which the frame's thread kept its core,
/// and of those in which the machine took the core away to run another program.
struct Slowest {
    double kept = 0.;
    double switchedOut = 0.;
};

/// Every logic frame of the run from its first wave on, the pilot's touches and taps among them, by an unhurt pilot so
/// that the run goes the whole way.
Slowest SlowestFrames(const Run& run) {
    Journey game = Journey::InBattle(run.choose);
    game.WaitForWave(0);
    plane::SetInvincible(true);
    Slowest slowest;
    game.TimeFrames([&](double seconds) {
        double& held = game.LastFrameSwitchedOut() ? slowest.switchedOut : slowest.kept;
        held = std::max(held, seconds / Time::kStep);
    });
    const auto isFarEnough = [&] {
        if (run.shootsDown) PlayPerfectly();
        return run.isFarEnough();
    };
    std::ignore = Pilot(game).FlyUntil(isFarEnough, Bench::Count(run.seconds, kShortSeconds));
    game.TimeFrames({});
    return slowest;
}

/// The middle of several runs, each in a process of its own, as a player's battle starts cold.
void MeasureSlowestFrames() {
    if (Bench::IsApart()) {
        for (const Run& run : Runs()) {
            const Slowest slowest = SlowestFrames(run);
            Bench::Report(std::string("frame_slowest_share_") + run.name, slowest.kept);
            Bench::Report(std::string("frame_switched_out_share_") + run.name, slowest.switchedOut);
        }
        return;
    }
    const std::vector<Bench::Figures> runs = Bench::RunApart("frame_slowest", kRuns);
    double highest = 0.;
    double switchedOut = 0.;
    for (const Run& run : Runs()) {
        const std::string name = std::string("frame_slowest_share_") + run.name;
        std::vector<double> figures;
        for (const Bench::Figures& figuresOfRun : runs) {
            figures.push_back(figuresOfRun.find(name)->second);
            switchedOut =
                std::max(switchedOut, figuresOfRun.find(std::string("frame_switched_out_share_") + run.name)->second);
        }
        std::ranges::sort(figures);
        Bench::Report(name, figures[figures.size() / 2]);
        Bench::Report(name + "_highest", figures.back());
        highest = std::max(highest, figures[figures.size() / 2]);
    }
    Bench::Report("frame_slowest_share", highest);
    Bench::Report("frame_slowest_switched_out_share", switchedOut);
}

const Bench kSlowestFrames("frame_slowest", MeasureSlowestFrames);

}  // namespace
