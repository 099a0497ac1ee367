#include <doctest/doctest.h>

#include <optional>

#include "faults/RandomPlayer.h"
#include "game/payments/PendingOrders.h"
#include "support/Screenshot.h"
#include "ui/hangar/InHangar.h"

namespace {

/// Plays at random on a player with gems to spend, and kills the process that many times, each a few frames after a
/// gesture: while a save is written, a battle settles, a purchase is answered. Each time the game must start again
/// and log in, and then hold what the server holds, no more and no less.
void KillAtRandom(uint64_t seed, int kills) {
    CAPTURE(seed);
    InHangar hangar;
    InHangar::ReachStage(6);
    InHangar::GiveGems(20000);
    Journey& game = hangar.game;
    RandomPlayer player(game, seed);
    std::mt19937_64 when(seed * 7919);
    for (int kill = 1; kill <= kills; ++kill) {
        CAPTURE(kill);
        try {
            for (int gesture = static_cast<int>(when() % 12); gesture > 0; --gesture) player.Act();
            // The last gesture is not waited for, so that the kill may come while what it began is under way.
            player.Touch();
        } catch (const JourneyError& error) {
            Screenshot().Keep(fmt::format("Kill_{}_{}", seed, kill));
            FAIL(std::string(error.what()) << "\nafter gestures, the last first:\n" << player.Recent());
        }
        // Half the kills come within a few frames of the touch, when a request it sent is most often unanswered.
        const int frames = static_cast<int>(when() % 2 == 0 ? when() % 4 : when() % 40);
        CAPTURE(frames);
        INFO("after gestures, the last first:\n", player.Recent());
        game.Step(frames);
        game.RelaunchAfterKill();
        REQUIRE(game.RunUntil([] { return *OperationFrame::IsLogin; }, 60));
        // What was bought and not yet delivered goes out with the login.
        REQUIRE(game.RunUntil([] { return Manager<PendingOrders>().mOrderInfos->empty(); }, 30));
        game.RunSeconds(2);
        RandomPlayer::CheckBalances();
        const std::vector<std::string> differences = RandomPlayer::LedgerDifferences();
        CHECK(Join(differences, "; ") == "");
        if (!differences.empty()) return;
    }
}

}  // namespace

TEST_CASE("killed at random instants of random play, the game starts again and holds what the server holds") {
    KillAtRandom(1, 6);
}

TEST_SUITE("long") {
    TEST_CASE("killed at two hundred random instants, the game always starts again and loses and doubles nothing") {
        for (uint64_t seed = 1; seed <= 4; ++seed) KillAtRandom(100 + seed, 50);
    }
}
