#include <doctest/doctest.h>

#include <functional>
#include <iostream>
#include <map>

#include "app/LocalServer.h"
#include "engine/core/scene/Scenes.h"
#include "ops/OperationFrame.h"
#include "support/KeepScreen.h"
#include "support/LogWatch.h"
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

/// The requests harmed so far, by number, with their faults.
std::string HarmedList(const FaultyLink::Tally& tally) {
    std::string harmed = fmt::format("{} of {} requests:", tally.harmed.size(), tally.requests);
    for (const auto& [request, fault] : tally.harmed)
        harmed += fmt::format(" {} {}", request, harmed_trips::NameOf(fault));
    return harmed;
}

/// What the game logged last, for a journey that stopped.
void PrintLastLines(const LogWatch& log) {
    constexpr size_t kLines = 60;
    const std::vector<std::string> lines = log.Lines();
    std::cerr << "the game's last lines:\n";
    for (size_t line = lines.size() - std::min(lines.size(), kLines); line < lines.size(); ++line)
        std::cerr << "  " << lines[line] << "\n";
}

/// A new player's first day, or first week, by taps over a link that `arm` sets, from an empty folder. A player who
/// meets the network error window taps its button to try again, and waits out a slow request. In the end the game is
/// logged in and holds what the server holds.
FaultyLink::Tally PlayOverTheLink(Span span, const std::function<void(FaultyLink&)>& arm, const std::string& name) {
    FaultyLink link;
    arm(link);
    Journey game;
    harmed_trips::StandBetween(link, game);
    game.PersevereThroughNetworkErrors();
    first_week::Diary diary;
    const LogWatch log;
    const LogWatch failedRequests("Failed Code");
    // Any failure on the way names what the week met, the requests harmed so far and the requests that failed.
    INFO("the week met: " << Join(diary.met, ", ") << "\nharmed " << HarmedList(link.Counts())
                          << "\nfailed: " << Join(failedRequests.Lines(), "\n  "));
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
        KeepScreen(fmt::format("FirstWeekFault_{}", name));
        PrintLastLines(log);
        FAIL(std::string(error.what()));
    } catch (...) {
        // A check that ended the journey keeps its picture too.
        KeepScreen(fmt::format("FirstWeekFault_{}", name));
        PrintLastLines(log);
        throw;
    }
    CHECK(Join(differences, "; ") == "");
    return link.Counts();
}

/// Harmed at one request, or clean for the fault eNone.
Trip PlayOverTheLink(Span span, Fault fault, int request) {
    const std::string faultName = harmed_trips::NameOf(fault);
    CAPTURE(faultName);
    CAPTURE(request);
    const FaultyLink::Tally tally = PlayOverTheLink(
        span, [&](FaultyLink& link) { link.Arm(fault, request); }, fmt::format("{}_{}", faultName, request));
    return {tally, tally.launchedAt.size() > 1 && request >= tally.launchedAt.back()};
}

/// The week played that many times over, each time over a link that harms every so many requests from the next
/// one on, so that together they harm each request of the week once, each with the next fault in turn.
constexpr int kWeekShards = 16;

void PlayWeekHarmedFrom(int first) {
    CAPTURE(first);
    const FaultyLink::Tally tally = PlayOverTheLink(
        Span::eWeek,
        [&](FaultyLink& link) {
            link.ArmEvery(kWeekShards, first, {std::begin(harmed_trips::kFaults), std::end(harmed_trips::kFaults)});
        },
        fmt::format("week_{}", first));
    std::map<std::string, int> faults;
    for (const auto& [request, fault] : tally.harmed) ++faults[harmed_trips::NameOf(fault)];
    std::string counts;
    for (const auto& [fault, count] : faults) counts += fmt::format(" {} {}", fault, count);
    MESSAGE("the week from request ", first, " on, every ", kWeekShards, "th: ", tally.harmed.size(), " harmed of ",
            tally.requests, " requests in ", tally.connections, " connections and ", tally.launchedAt.size(),
            " launches;", counts);
    CHECK(tally.harmed.size() >= 4);
    harmed_trips::ForgiveLinkErrors();
}

}  // namespace

TEST_CASE("the first day over a link that drops, delays, splits or cuts one of its requests ends as it should") {
    harmed_trips::HarmEachRequest(
        [](Fault fault, int request) { return PlayOverTheLink(Span::eFirstDay, fault, request); }, 40, false);
}

TEST_SUITE("long") {
#define HARMED_FROM(first)                                                                                   \
    TEST_CASE("every request of the first week dropped, delayed, split or cut once: from request " #first) { \
        PlayWeekHarmedFrom(first);                                                                           \
    }
    HARMED_FROM(0)
    HARMED_FROM(1)
    HARMED_FROM(2)
    HARMED_FROM(3)
    HARMED_FROM(4)
    HARMED_FROM(5)
    HARMED_FROM(6)
    HARMED_FROM(7)
    HARMED_FROM(8)
    HARMED_FROM(9)
    HARMED_FROM(10)
    HARMED_FROM(11)
    HARMED_FROM(12)
    HARMED_FROM(13)
    HARMED_FROM(14)
    HARMED_FROM(15)
#undef HARMED_FROM
}
