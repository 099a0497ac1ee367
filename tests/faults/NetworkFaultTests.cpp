#include <doctest/doctest.h>

#include <optional>
#include <set>

#include "app/LocalServer.h"
#include "faults/FaultyLink.h"
#include "faults/RandomPlayer.h"
#include "net/NetHost.h"
#include "support/LogWatch.h"
#include "support/Screenshot.h"
#include "ui/hangar/InHangar.h"

namespace {

using Fault = FaultyLink::Fault;

constexpr Fault kFaults[] = {Fault::eDrop, Fault::eDelay, Fault::eSplit, Fault::eCut};
constexpr const char* kFaultNames[] = {"none", "drop", "delay", "split", "cut"};
constexpr int kGestures = 120;
/// The player quits and launches again after this many gestures, so that the link sees a new start's login and sync.
constexpr int kRelaunchAfter = 60;
constexpr uint64_t kSeed = 5;

/// What a harmed journey came to.
struct Trip {
    FaultyLink::Tally tally;
    /// The armed request was one of those after the relaunch.
    bool afterRelaunch = false;
};

/// A new player from an empty folder, over the link: the first login, gems granted by the server, random play on that
/// seed, a quit and a new launch over the same link, and more random play. The game must recover by itself, or say
/// what is wrong in a window whose button tries again; in the end it is logged in and holds what the server holds.
Trip Travel(Fault fault, int request) {
    const std::string faultName = kFaultNames[static_cast<int>(fault)];
    CAPTURE(faultName);
    CAPTURE(request);
    // The link outlives each launch of the game.
    FaultyLink link;
    link.Arm(fault, request);
    Journey game;
    game.AfterEachLaunch(
        [&link] { link.Attach(Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server().Settings().port); });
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
        Screenshot().Keep(fmt::format("NetworkFault_{}_{}", faultName, request));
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

/// The errors that a harmed link may log, as what is wrong; any other stays a failure.
void ForgiveLinkErrors() {
    for (const std::string& failure : LogWatch::TakeFailures()) {
        const bool ofLink = failure.find("ocket") != std::string::npos || failure.find("onnect") != std::string::npos;
        if (!ofLink) FAIL_CHECK(failure);
    }
}

/// Harms each request of the journey in turn with each fault, or those of every `stride`-th.
void HarmEachRequest(int stride) {
    const Trip clean = Travel(Fault::eNone, -1);
    REQUIRE(clean.tally.requests > 3);
    // Both launches send requests of their own.
    REQUIRE(clean.tally.launchedAt.size() >= 2);
    REQUIRE(clean.tally.launchedAt[1] < clean.tally.requests);
    // The new start's first request, its login, is harmed whatever the stride.
    std::set<int> armed{clean.tally.launchedAt[1]};
    for (int request = 0; request < clean.tally.requests; request += stride) armed.insert(request);
    int harmed = 0;
    int struck = 0;
    int afterRelaunch = 0;
    for (const int request : armed) {
        for (const Fault fault : kFaults) {
            if (stride > 1 && static_cast<int>(fault) != 1 + (request / stride) % std::size(kFaults)) continue;
            // The journey is the clean one up to the armed request, so that request always comes.
            INFO("fault ", std::string(kFaultNames[static_cast<int>(fault)]), " at request ", request);
            const Trip trip = Travel(fault, request);
            CHECK(trip.tally.struck);
            ForgiveLinkErrors();
            ++harmed;
            struck += trip.tally.struck ? 1 : 0;
            afterRelaunch += trip.tally.struck && trip.afterRelaunch ? 1 : 0;
        }
    }
    MESSAGE(harmed, " journeys harmed of ", clean.tally.requests, " requests, the relaunch's first at ",
            clean.tally.launchedAt[1], "; ", struck, " struck, ", afterRelaunch, " of them after the relaunch");
    CHECK(harmed > 0);
    CHECK(afterRelaunch > 0);
}

}  // namespace

TEST_CASE("a link that drops, delays, splits or cuts a request is recovered from, and the ledgers agree") {
    HarmEachRequest(5);
}

TEST_SUITE("long") {
    TEST_CASE("every request of a journey dropped, delayed, split and cut in turn") {
        HarmEachRequest(1);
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
