#include <doctest/doctest.h>

#include <optional>

#include "faults/Saves.h"
#include "game/state/PlayerProgress.h"
#include "support/LogWatch.h"
#include "support/Screenshot.h"
#include "support/player/RandomPlayer.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

using saves::Save;

/// The windows reached by every run of this program so far, for the figures of a long run.
std::map<std::string, int>& AllReached() {
    static std::map<std::string, int> reached;
    return reached;
}

/// Plays that many gestures at random, then checks the server's ledger against the game.
void PlayAtRandom(Save save, uint64_t seed, int gestures) {
    CAPTURE(static_cast<int>(save));
    CAPTURE(seed);
    std::optional<InHangar> hangar;
    std::optional<Journey> fresh;
    Journey& game = saves::Prepare(hangar, fresh, save, seed);
    RandomPlayer player(game, seed);
    try {
        while (player.Gestures() < gestures) {
            player.Act();
            // A logged error stops the play at once, while the gestures that led to it are still known.
            if (const std::vector<std::string> errors = LogWatch::TakeFailures(); !errors.empty())
                throw JourneyError(Join(errors, "\n"));
        }
        player.Settle();
    } catch (const JourneyError& error) {
        Screenshot().Keep(fmt::format("RandomTaps_{}_{}", static_cast<int>(save), seed));
        FAIL(std::string(error.what()) << "\nafter gestures, the last first:\n" << player.Recent());
    }
    for (const auto& [window, count] : player.Reached()) AllReached()[window] += count;
    std::string windows;
    for (const auto& [window, count] : player.Reached()) {
        windows += fmt::format(" {} {}", window, count);
        // The gestures that opened it most often, for a window that comes more often than the rest.
        std::vector<std::pair<int, std::string>> openers;
        for (const auto& [gesture, times] : player.Openers().at(window)) openers.emplace_back(times, gesture);
        std::ranges::sort(openers, std::greater{});
        if (openers.size() > 3) openers.resize(3);
        std::vector<std::string> named;
        for (const auto& [times, gesture] : openers) named.push_back(fmt::format("{} {}", gesture, times));
        windows += fmt::format(" ({})", Join(named, ", "));
    }
    std::vector<std::pair<int, std::string>> where;
    for (const auto& [window, gestures] : player.Where()) where.emplace_back(gestures, window);
    std::ranges::sort(where, std::greater{});
    std::string took;
    for (const auto& [gestures, window] : where) took += fmt::format(" {} {}", window, gestures);
    const PlayerProgress& progress = Running<PlayerProgress>();
    MESSAGE("save ", static_cast<int>(save), ", seed ", seed, ", ", player.Gestures(), " gestures, to stage ",
            progress.mAchieveStage_, " and rank ", progress.mRankLevel_,
            "; windows reached: ", window_families::Describe(player.Reached()), "\nby name:", windows,
            "\ngestures by the window on top:", took,
            "\nthe longest stretch with no way out: ", player.LongestWithoutWayOut(),
            "\nso far in this program: ", window_families::Describe(AllReached()));
    RandomPlayer::CheckBalances();
    const std::vector<std::string> differences = RandomPlayer::LedgerDifferences();
    INFO("after gestures, the last first:\n", player.Recent());
    CHECK(Join(differences, "; ") == "");
}

constexpr Save kSaves[] = {Save::eEmptyFolder, Save::eMidFirstWeek, Save::eRichEndOfFirstWeek, Save::eFirstDaysOfEvents,
                           Save::eSeasonedInEvents};

}  // namespace

TEST_CASE(
    "random taps, slides and back presses crash nothing, log no error, always leave a way on, and keep the "
    "ledger") {
    for (const Save save : kSaves) PlayAtRandom(save, 2, 200);
}

// This seed buys random pilot badges in the hourly gem shop, which the game would roll into badges of its own.
TEST_CASE("the random materials that a rich player buys are the same on the server as in the game" *
          doctest::test_suite("long")) {
    PlayAtRandom(Save::eRichVeteran, 1, 200);
}

// A hundred thousand gestures in all: four seeds on each of the saves, 5,001 gestures each. Each seed is a test of
// its own, so that `./test --long` runs them side by side, and one that fails leaves the others to run.
TEST_SUITE("long") {
    constexpr int kSeeds = 4;
    constexpr int kEach = 100'000 / (kSeeds * std::size(kSaves)) + 1;

#define MANY_RANDOM_GESTURES(who, save, seed)                \
    TEST_CASE("many random gestures " who ": seed " #seed) { \
        PlayAtRandom(save, seed, kEach);                     \
    }
#define FOUR_SEEDS(who, save, first)          \
    MANY_RANDOM_GESTURES(who, save, first##1) \
    MANY_RANDOM_GESTURES(who, save, first##2) \
    MANY_RANDOM_GESTURES(who, save, first##3) \
    MANY_RANDOM_GESTURES(who, save, first##4)

    FOUR_SEEDS("from an empty folder", Save::eEmptyFolder, 10)
    FOUR_SEEDS("in the middle of the first week", Save::eMidFirstWeek, 20)
    FOUR_SEEDS("of a player with gems to spend at the end of the first week", Save::eRichEndOfFirstWeek, 30)
    FOUR_SEEDS("in the first days while the week's events run", Save::eFirstDaysOfEvents, 40)
    FOUR_SEEDS("of a player past the first week while the week's events run", Save::eSeasonedInEvents, 50)

#undef FOUR_SEEDS
#undef MANY_RANDOM_GESTURES
}
