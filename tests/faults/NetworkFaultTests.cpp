#include <doctest/doctest.h>

#include <optional>
#include <set>

#include "app/LocalServer.h"
#include "net/NetHost.h"
#include "support/KeepScreen.h"
#include "support/LogWatch.h"
#include "support/player/FaultyLink.h"
#include "support/player/HarmedTrips.h"
#include "support/player/RandomPlayer.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

using Fault = FaultyLink::Fault;
using harmed_trips::Trip;
constexpr int kGestures = 120;
/// The player quits and launches again after this many gestures, so that the link sees a new start's login and sync.
constexpr int kRelaunchAfter = 60;
constexpr uint64_t kSeed = 5;

/// A new player from an empty folder, over the link: the first login, gems granted by the server, random play on that
/// seed, a quit and a new launch over the same link, and more random play. The game must recover by itself, or say
/// what is wrong in a window whose button tries again; in the end it is logged in and holds what the server holds.
Trip Travel(Fault fault, int request) {
    const std::string faultName = harmed_trips::NameOf(fault);
    CAPTURE(faultName);
    CAPTURE(request);
    harmed_trips::OverTheLink trip(fault, request);
    FaultyLink& link = trip.link;
    Journey& game = trip.game;
    game.Begin();
    const FaultyLink::Tally& tally = link.Counts();
    RandomPlayer player(game, kSeed);
    const auto isLoggedIn = [] { return *OperationFrame::IsLogin; };
    const auto isStarted = [] { return *OperationFrame::IsLogin && Manager<SavedBattle>().mBattleDataInitTag_; };
    const auto persevere = [&](const std::function<bool()>& condition, const char* what) {
        // The error window's button is how the player asks for another try.
        for (int tries = 0; tries < 3 && !game.RunUntil(condition, 60); ++tries) {
            if (!game.IsOpen("UI_Tips_Network_Error")) continue;
            try {
                game.Tap("UI_Tips_Network_Error/Btn_Confirm");
            } catch (const JourneyError& covered) {
                MESSAGE(covered.what());
            }
        }
        if (condition()) return;
        KeepScreen(fmt::format("NetworkFault_{}_{}", faultName, request));
        FAIL("the game ", what, "; scene ", Scenes::CurrentName(), ", open windows: ", Join(game.OpenWindows(), ", "));
    };
    const auto play = [&](int until) {
        try {
            while (player.Gestures() < until) player.Act();
            player.Settle();
        } catch (const JourneyError& error) {
            FAIL(std::string(error.what()) << "\nafter gestures, the last first:\n" << player.Recent());
        }
    };
    persevere(isStarted, "did not log in and start its first battle");
    InHangar::GiveGems(5000);
    play(kRelaunchAfter);
    persevere(isLoggedIn, "is not logged in again after random play");
    game.Relaunch();
    const int firstAfterRelaunch = tally.launchedAt.back();
    persevere(isLoggedIn, "did not log in again after it was launched again");
    play(kGestures);
    persevere(isLoggedIn, "is not logged in again after random play");
    game.RunSeconds(3);
    CHECK(tally.connections > 0);
    const std::vector<std::string> differences = RandomPlayer::LedgerDifferences();
    INFO("after gestures, the last first:\n", player.Recent());
    CHECK(Join(differences, "; ") == "");
    return {tally, request >= firstAfterRelaunch};
}

}  // namespace

TEST_CASE("a link that drops, delays, splits or cuts a request is recovered from, and the ledgers agree") {
    harmed_trips::HarmEachRequest(Travel, 5, true);
}

TEST_CASE("a link that drops the answer of each request in turn, once the server has served it: the ledgers agree") {
    const Trip clean = Travel(Fault::eNone, -1);
    REQUIRE(clean.tally.requests > 3);
    for (int request = 0; request < clean.tally.requests; ++request) {
        INFO("the answer to request ", request, " dropped");
        // Before, the game kept what it did on the time-out: a battle's winnings or gems spent stayed apart.
        CHECK(Travel(Fault::eDropAnswer, request).tally.struck);
        harmed_trips::ForgiveLinkErrors();
    }
}

TEST_SUITE("long") {
    TEST_CASE("every request of a journey dropped, delayed, split and cut in turn") {
        harmed_trips::HarmEachRequest(Travel, 1, true);
    }
}

TEST_CASE("the network error window puts the waiting sign away and keeps it away, so that its button stays in reach") {
    Journey game;
    game.Begin();
    game.RunSeconds(1);
    NetHost::Current().ShowConnecting();
    game.Step();
    REQUIRE(game.IsOpen("UI_Tips_Network_Connect"));
    bool retried = false;
    NetHost::Current().ShowNetworkError("", [&] { retried = true; }, {});
    game.Step();
    CHECK_FALSE(game.IsOpen("UI_Tips_Network_Connect"));
    // A request that times out under it asks for the sign again.
    NetHost::Current().ShowConnecting();
    game.Step();
    CHECK_FALSE(game.IsOpen("UI_Tips_Network_Connect"));
    game.Tap("UI_Tips_Network_Error/Btn_Confirm");
    CHECK(retried);
}
