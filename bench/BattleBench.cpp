#include <fmt/format.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <stdexcept>
#include <string>

#include "Bench.h"
#include "engine/core/runtime/Time.h"
#include "engine/render/Capture.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/modes/EndlessBattle.h"
#include "support/journey/PerfectPlay.h"
#include "support/player/Journey.h"
#include "support/player/Pilot.h"

namespace {

// The short form's counts go through the same code with far less of it.
const int kLogicFrames = Bench::Count(1000, 100);
const int kSpreadRuns = Bench::Count(5, 1);
const int kBattles = Bench::Count(50, 3);
const int kSettlingBattles = Bench::Count(5, 1);
const int kWindowOpenings = Bench::Count(1000, 20);
const int kSoakMinutes = Bench::Count(30, 2);
const int kSettlingMinutes = Bench::Count(5, 1);

const Bench::GoalOf kResidentGoal("resident_mb", Bench::Below(300));
const Bench::GoalOf kDrawnGoal("battle_drawn_frame_share", Bench::Below(1));
const Bench::GoalOf kStartGoal("start_to_first_screen_cpu_s", Bench::Below(1));
const Bench::GoalOf kWindowGoal("window_open_frame_share", Bench::Below(1));
// No growth: what the allocator keeps moves by a fraction of a megabyte from run to run.
const Bench::GoalOf kOpeningsGoal("window_1000_openings_growth_mb", Bench::Below(1));
const Bench::GoalOf kBattlesGoal("battle_50_growth_mb", Bench::Below(1));
const Bench::GoalOf kSoakGoal("endless_30min_growth_mb", Bench::Below(5));
const Bench::GoalOf kSoakFrameGoal("endless_30min_slowest_frame_share", Bench::Below(0.25));

/// The resident set of this process, in megabytes.
double ResidentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024.;
    }
    return 0.;
}

/// The same once the allocator has given back what it holds free: the back end's threads allocate at their own pace,
/// so the free memory that the allocator keeps differs from run to run by up to a dozen megabytes.
double HeldMb() {
    malloc_trim(0);
    return ResidentMb();
}

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The battle's logic alone, frame by frame: the slowest of a hundred against the median. Every frame counts, those
/// that the pilot's touches and taps run as well as the one stepped between them.
void ReportFrameSpread() {
    Journey game = Journey::InBattle(Journey::Stage{0});
    game.WaitForWave(0);
    std::ignore = Pilot(game).FlyUntil([] { return false; }, 3);
    std::vector<double> times;
    times.reserve(kLogicFrames + 4);
    game.TimeFrames([&](double seconds) { times.push_back(seconds); });
    Pilot pilot(game);
    while (std::ssize(times) < kLogicFrames) {
        pilot.Fly();
        times.push_back(Seconds([&] { game->Step(); }));
    }
    game.TimeFrames({});
    times.resize(kLogicFrames);
    std::ranges::sort(times);
    const double median = times[times.size() / 2];
    Bench::Report("frame_p99_vs_median", times[times.size() * 99 / 100] / median);
    Bench::Report("frame_median_us", median * 1e6);
    Bench::Report("frame_slowest_us", times.back() * 1e6);
}

/// A frame of the battle's logic takes about 20 µs, and the virtual machines that run the benches stop a core for 20
/// to 100 µs hundreds of times a second, so a handful of frames in a run are slow for no work of their own. The figures
/// are the middle ones of several runs, each in a process of its own; the highest of the runs is given as well.
void MeasureFrameSpread() {
    if (Bench::IsApart()) return ReportFrameSpread();
    const std::vector<Bench::Figures> runs = Bench::RunApart("frame", kSpreadRuns);
    const auto sorted = [&](std::string_view name) {
        std::vector<double> figures;
        for (const Bench::Figures& run : runs) figures.push_back(run.find(name)->second);
        std::ranges::sort(figures);
        return figures;
    };
    const std::vector<double> spreads = sorted("frame_p99_vs_median");
    Bench::Report("frame_p99_vs_median", spreads[spreads.size() / 2]);
    Bench::Report("frame_p99_vs_median_highest", spreads.back());
    Bench::Report("frame_median_us", sorted("frame_median_us")[runs.size() / 2]);
    Bench::Report("frame_slowest_us", sorted("frame_slowest_us")[runs.size() / 2]);
}

/// A battle under way, without a window, in a process of its own: what the groups before it freed would otherwise
/// count for as long as the allocator keeps it.
void MeasureResident() {
    if (!Bench::IsApart()) {
        const std::vector<Bench::Figures> runs = Bench::RunApart("resident_mb", 1);
        for (const auto& [name, figure] : runs.front()) Bench::Report(name, figure);
        return;
    }
    Journey game = Journey::InBattle(Journey::Stage{0});
    game.WaitForWave(0);
    std::ignore = Pilot(game).FlyUntil([] { return false; }, 3);
    Bench::Report("resident_mb", ResidentMb());
    // Drawn by the software rasteriser, off screen, and read back.
    Bench::Report("battle_drawn_frame_share", Bench::MedianSeconds(Bench::Count(30, 3), [&] {
                                                  game.Step();
                                                  std::ignore = engine::CaptureScreen();
                                              }) / Time::kStep);
}

/// Processor time, not the waits of the virtual clock: from launch to the first screen, which for a new player is the
/// first battle.
void MeasureStartToMenu() {
    const std::clock_t start = std::clock();
    Journey game;
    game.Begin();
    game.WaitFor("UI_InGame", 30);
    Bench::Report("start_to_first_screen_cpu_s", double(std::clock() - start) / CLOCKS_PER_SEC);
}

/// Opening a window, as a share of a 60 Hz frame, and what a thousand openings leave behind.
void MeasureWindows() {
    Journey game = Journey::InBattle(Journey::Stage{0});
    game.WaitForWave(0);
    UI_Manager& windows = *UI_Manager::GetInstance();
    const auto openAndClose = [&] {
        const Handle<Node> window = windows.CreateAndAddWindowByName("UI_Setting");
        game.Step();
        windows.RemoveWindowByObj(window, true);
        game.Step();
    };
    openAndClose();
    Bench::Report("window_open_frame_share", Bench::MedianSeconds(Bench::Count(20, 3), [&] {
                                                 const Handle<Node> window =
                                                     windows.CreateAndAddWindowByName("UI_Setting");
                                                 game.Step();
                                                 windows.RemoveWindowByObj(window, true);
                                             }) / Time::kStep);
    for (int i = 0; i < kWindowOpenings / 10; ++i) openAndClose();
    const double before = HeldMb();
    for (int i = kWindowOpenings / 10; i < kWindowOpenings; ++i) openAndClose();
    Bench::Report("window_1000_openings_growth_mb", HeldMb() - before);
}

/// Battles one after another in the same process; the first few settle the allocator and the caches.
void MeasureBattleGrowth() {
    double before = 0.;
    for (int i = 0; i < kBattles; ++i) {
        if (i == kSettlingBattles) before = HeldMb();
        Journey game = Journey::InBattle(Journey::Stage{0}, i + 1);
        std::ignore = Pilot(game).FlyUntil([] { return false; }, 2);
    }
    Bench::Report("battle_50_growth_mb", HeldMb() - before);
}

/// Thirty minutes of the game's clock in one endless run, flown at full speed with no window by an unhurt pilot, in a
/// process of its own: what the process holds every five minutes,
/// its growth after the first five, and the slowest frame's logic, as a share of a 60 Hz frame.
void MeasureEndlessSoak() {
    if (!Bench::IsApart()) {
        const std::vector<Bench::Figures> runs = Bench::RunApart("endless_30min", 1);
        for (const auto& [name, figure] : runs.front()) Bench::Report(name, figure);
        return;
    }
    Journey game = Journey::InBattle([] { Manager<EndlessBattle>().SetCurrentStageEndless(); });
    game.WaitForWave(0);
    // A frame in which the machine took the core from the game's thread to run another program is counted apart.
    double slowest = 0.;
    double switchedOut = 0.;
    game.TimeFrames([&](double seconds) {
        double& held = game.LastFrameSwitchedOut() ? switchedOut : slowest;
        held = std::max(held, seconds);
    });
    double settled = 0.;
    double held = 0.;
    for (int minute = 1; minute <= kSoakMinutes; ++minute) {
        // The pilot's own shots; only the windows between the waves are answered at once. Shooting down what comes
        // onto the screen wins the run's hundred waves in under twenty minutes.
        std::ignore = Pilot(game).FlyUntil(
            [] {
                plane::SetInvincible(true);
                if (UI_Manager::Find<UI_SelectSkill>() || UI_Manager::Find<UI_InGame_Shop_Exp>() ||
                    UI_Manager::Find<UI_Endless_SelectSkill>()) {
                    PlayPerfectly();
                }
                return false;
            },
            60);
        if (minute % kSettlingMinutes != 0) continue;
        held = HeldMb();
        if (minute == kSettlingMinutes) settled = held;
        Bench::Report(fmt::format("endless_30min_held_mb_at_{:02}", minute), held);
    }
    game.TimeFrames({});
    const CurrentBattle& battle = Manager<CurrentBattle>();
    if (!battle.IsLevelDefeat || battle.GetGameState() == GameState::eEndPlay) {
        throw std::runtime_error("the endless run ended before its thirty minutes");
    }
    Bench::Report("endless_30min_waves", battle.GetCurrentWaveIndex());
    Bench::Report("endless_30min_growth_mb", held - settled);
    Bench::Report("endless_30min_slowest_frame_share", slowest / Time::kStep);
    Bench::Report("endless_30min_slowest_switched_out_share", switchedOut / Time::kStep);
}

const Bench kFrames("frame", MeasureFrameSpread);
const Bench kResident("resident_mb", MeasureResident);
const Bench kStart("start_to_first_screen", MeasureStartToMenu);
const Bench kWindows("window", MeasureWindows);
const Bench kBattleMemory("battle", MeasureBattleGrowth);
const Bench kEndlessSoak("endless_30min", MeasureEndlessSoak);

}  // namespace
