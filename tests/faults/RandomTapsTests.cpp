#include <doctest/doctest.h>

#include <optional>

#include "faults/RandomPlayer.h"
#include "support/LogWatch.h"
#include "support/Screenshot.h"
#include "ui/hangar/InHangar.h"

namespace {

/// Where the random player starts.
enum class Save { eEmptyFolder, eAfterFirstBattle, eRichVeteran };

/// Launches the game on that save and leaves it where a player would be.
Journey& Prepare(std::optional<InHangar>& hangar, std::optional<Journey>& fresh, Save save) {
    if (save == Save::eEmptyFolder) {
        Journey& journey = fresh.emplace();
        journey.Begin();
        return journey;
    }
    InHangar& veteran = hangar.emplace();
    if (save == Save::eRichVeteran) {
        InHangar::ReachStage(6);
        InHangar::GiveGems(20000);
    }
    return veteran.game;
}

/// Plays that many gestures at random, then checks the server's ledger against the game.
void PlayAtRandom(Save save, uint64_t seed, int gestures) {
    CAPTURE(static_cast<int>(save));
    CAPTURE(seed);
    std::optional<InHangar> hangar;
    std::optional<Journey> fresh;
    Journey& game = Prepare(hangar, fresh, save);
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
    RandomPlayer::CheckBalances();
    const std::vector<std::string> differences = RandomPlayer::LedgerDifferences();
    INFO("after gestures, the last first:\n", player.Recent());
    CHECK(Join(differences, "; ") == "");
}

constexpr Save kSaves[] = {Save::eEmptyFolder, Save::eAfterFirstBattle, Save::eRichVeteran};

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

// A hundred thousand gestures in all: four seeds on each of three saves. Each seed is a subcase of its own, so that
// one that fails leaves the others to run, and `-sc="seed 102"` runs one alone.
TEST_SUITE("long") {
    constexpr int kSeeds = 4;
    constexpr int kEach = 100'000 / (kSeeds * std::size(kSaves)) + 1;

    void PlayEachSeed(Save save, uint64_t firstSeed) {
        for (uint64_t seed = firstSeed; seed < firstSeed + kSeeds; ++seed) {
            SUBCASE(fmt::format("seed {}", seed).c_str()) {
                PlayAtRandom(save, seed, kEach);
            }
        }
    }

    TEST_CASE("many random gestures from an empty folder") {
        PlayEachSeed(Save::eEmptyFolder, 101);
    }
    TEST_CASE("many random gestures after the first battle") {
        PlayEachSeed(Save::eAfterFirstBattle, 201);
    }
    TEST_CASE("many random gestures of a player with gems to spend") {
        PlayEachSeed(Save::eRichVeteran, 301);
    }
}
