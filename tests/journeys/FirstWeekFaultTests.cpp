#include <doctest/doctest.h>

#include "app/LocalServer.h"
#include "engine/core/scene/Scenes.h"
#include "ops/OperationFrame.h"
#include "support/Screenshot.h"
#include "support/journey/FirstWeek.h"
#include "support/player/FaultyLink.h"
#include "support/player/HarmedTrips.h"
#include "support/player/Journey.h"
#include "support/player/RandomPlayer.h"

namespace {

using Fault = FaultyLink::Fault;
using harmed_trips::Trip;

/// How far the journey goes: the first day, or the whole week.
enum class Span { eFirstDay, eWeek };

/// A new player's first day, or first week, by taps over the link from an empty folder. A player who meets the network
/// error window taps its button to try again, and waits out a slow request. In the end the game is logged in and holds
/// what the server holds.
Trip PlayOverTheLink(Span span, Fault fault, int request) {
    const std::string faultName = harmed_trips::NameOf(fault);
    CAPTURE(faultName);
    CAPTURE(request);
    harmed_trips::OverTheLink trip(fault, request);
    FaultyLink& link = trip.link;
    Journey& game = trip.game;
    game.PersevereThroughNetworkErrors();
    first_week::Diary diary;
    std::vector<std::string> differences;
    try {
        if (span == Span::eWeek) {
            differences = first_week::Play(game, diary);
        } else {
            first_week::FirstDay(game, diary);
            REQUIRE(game.RunUntil([] { return *OperationFrame::IsLogin; }, 60));
            game.RunSeconds(3);
            differences = RandomPlayer::LedgerDifferences();
        }
    } catch (const JourneyError& error) {
        Screenshot().Keep(fmt::format("FirstWeekFault_{}_{}", faultName, request));
        FAIL(std::string(error.what()) << "\nthe week met: " << Join(diary.met, ", "));
    }
    CHECK(Join(differences, "; ") == "");
    const FaultyLink::Tally& tally = link.Counts();
    return {tally, tally.launchedAt.size() > 1 && request >= tally.launchedAt.back()};
}

}  // namespace

TEST_CASE("the first day over a link that drops, delays, splits or cuts one of its requests ends as it should") {
    harmed_trips::HarmEachRequest(
        [](Fault fault, int request) { return PlayOverTheLink(Span::eFirstDay, fault, request); }, 40, false);
}

TEST_SUITE("long") {
    TEST_CASE("each request of the first week dropped, delayed, split or cut in turn") {
        harmed_trips::HarmEachRequest(
            [](Fault fault, int request) { return PlayOverTheLink(Span::eWeek, fault, request); }, 1, true,
            harmed_trips::Faults::eOneEach);
    }
}
