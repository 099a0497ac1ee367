#include <doctest/doctest.h>

#include "app/LocalServer.h"
#include "engine/core/scene/Scenes.h"
#include "journeys/FirstHour.h"
#include "ops/OperationFrame.h"
#include "support/Screenshot.h"
#include "support/client/LedgerCheck.h"
#include "support/player/FaultyLink.h"
#include "support/player/HarmedTrips.h"
#include "support/player/Journey.h"
#include "support/player/RandomPlayer.h"

namespace {

using Fault = FaultyLink::Fault;
using harmed_trips::Trip;

/// The events of this wave that run after the first hour, beside what the calendar runs of itself.
constexpr std::string_view kEvents[] = {"LuckyChest", "GemWheel",   "DiceBoard",  "Forging",  "TotalPay",
                                        "NoonSupply", "DailyGifts", "FlashSale1", "Christmas"};
constexpr int kGestures = 60;
constexpr uint64_t kSeed = 7;

/// A new player's first hour over the link: the first lessons by taps from an empty folder, then a new launch while
/// this wave's events run, and random play among them. A player who meets the network error window taps its button
/// to try again. In the end the game is logged in and holds what the server holds.
Trip FirstHour(Fault fault, int request) {
    const std::string faultName = harmed_trips::NameOf(fault);
    CAPTURE(faultName);
    CAPTURE(request);
    FaultyLink link;
    link.Arm(fault, request);
    Journey game;
    bool eventsOn = false;
    harmed_trips::StandBetween(link, game, [&eventsOn](backend::Backend& server) {
        if (!eventsOn) return;
        for (const std::string_view event : kEvents) server.StartEventNow(event);
    });
    game.PersevereThroughNetworkErrors();
    RandomPlayer player(game, kSeed);
    const auto isLoggedIn = [] { return *OperationFrame::IsLogin; };
    try {
        LearnFirstLessons(game);
        eventsOn = true;
        game.Relaunch();
        REQUIRE(game.RunUntil(isLoggedIn, 60));
        while (player.Gestures() < kGestures) player.Act();
        player.Settle();
        REQUIRE(game.RunUntil(isLoggedIn, 60));
    } catch (const JourneyError& error) {
        Screenshot().Keep(fmt::format("FirstHourFault_{}_{}", faultName, request));
        FAIL(std::string(error.what()) << "\nafter gestures, the last first:\n" << player.Recent());
    }
    game.RunSeconds(3);
    const std::vector<std::string> differences = RandomPlayer::LedgerDifferences();
    INFO("after gestures, the last first:\n", player.Recent());
    CHECK(Join(differences, "; ") == "");
    const FaultyLink::Tally& tally = link.Counts();
    return {tally, request >= tally.launchedAt.back()};
}

}  // namespace

TEST_CASE("the first hour over a link that drops, delays, splits or cuts one of its requests ends as it should") {
    harmed_trips::HarmEachRequest(FirstHour, 40, true);
}

TEST_SUITE("long") {
    TEST_CASE("each request of the first hour dropped, delayed, split and cut in turn") {
        harmed_trips::HarmEachRequest(FirstHour, 1, true);
    }
}
