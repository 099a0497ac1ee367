#pragma once

#include <doctest/doctest.h>

#include <functional>
#include <set>
#include <string>

#include "app/LocalServer.h"
#include "engine/core/scene/Scenes.h"
#include "support/LogWatch.h"
#include "support/player/FaultyLink.h"
#include "support/player/Journey.h"

/// A journey over the faulty link, harmed at one request, or clean for the fault eNone, and what it came to.
namespace harmed_trips {

constexpr FaultyLink::Fault kFaults[] = {FaultyLink::Fault::eDrop, FaultyLink::Fault::eDelay, FaultyLink::Fault::eSplit,
                                         FaultyLink::Fault::eCut};
constexpr const char* kFaultNames[] = {"none", "drop", "delay", "split", "cut", "drop answer"};

inline std::string NameOf(FaultyLink::Fault fault) {
    return kFaultNames[static_cast<int>(fault)];
}

struct Trip {
    FaultyLink::Tally tally;
    /// The armed request was one of those after a relaunch.
    bool afterRelaunch = false;
};
/// Plays the journey with the link armed for that fault at that request, and checks what it must hold at its end.
using Play = std::function<Trip(FaultyLink::Fault, int request)>;

/// Puts the link between each launch of the game and the server that the launch starts, and runs `also` on that
/// server then.
inline void StandBetween(FaultyLink& link, ::Journey& game, std::function<void(backend::Backend&)> also = {}) {
    game.AfterEachLaunch([&link, also = std::move(also)] {
        backend::Backend& server = Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server();
        link.Attach(server.Settings().port);
        if (also) also(server);
    });
}

/// A game, and the link that outlives each of its launches, armed for that fault at that request, and standing
/// between each launch and its server.
struct OverTheLink {
    OverTheLink(FaultyLink::Fault fault, int request) {
        link.Arm(fault, request);
        StandBetween(link, game);
    }
    FaultyLink link;
    ::Journey game;
};

/// The errors that a harmed link may log, as what is wrong; any other stays a failure.
inline void ForgiveLinkErrors() {
    for (const std::string& failure : LogWatch::TakeFailures()) {
        const bool ofLink = failure.find("ocket") != std::string::npos || failure.find("onnect") != std::string::npos;
        if (!ofLink) FAIL_CHECK(failure);
    }
}

/// Whether each harmed request meets every fault, or one of them, each request the next.
enum class Faults { eEvery, eOneEach };

/// Plays the journey clean, then harms each of its requests in turn with each fault, or every `stride`-th request
/// with one fault in turn. The journey is the clean one up to the armed request, so that request always comes.
/// `mustRelaunch`: the journey launches the game again on the way, and a request after that must be harmed too.
inline void HarmEachRequest(const Play& journey, int stride, bool mustRelaunch, Faults faults = Faults::eEvery) {
    const Trip clean = journey(FaultyLink::Fault::eNone, -1);
    REQUIRE(clean.tally.requests > 3);
    std::set<int> armed;
    if (mustRelaunch) {
        REQUIRE(clean.tally.launchedAt.size() >= 2);
        REQUIRE(clean.tally.launchedAt[1] < clean.tally.requests);
        // The new start's first request, its login, is harmed whatever the stride.
        armed.insert(clean.tally.launchedAt[1]);
    }
    for (int request = 0; request < clean.tally.requests; request += stride) armed.insert(request);
    int harmed = 0;
    int struck = 0;
    int afterRelaunch = 0;
    for (const int request : armed) {
        for (const FaultyLink::Fault fault : kFaults) {
            const bool oneEach = stride > 1 || faults == Faults::eOneEach;
            if (oneEach && static_cast<int>(fault) != 1 + (request / stride) % std::size(kFaults)) continue;
            INFO("fault ", NameOf(fault), " at request ", request);
            const Trip trip = journey(fault, request);
            CHECK(trip.tally.struck);
            ForgiveLinkErrors();
            ++harmed;
            struck += trip.tally.struck ? 1 : 0;
            afterRelaunch += trip.tally.struck && trip.afterRelaunch ? 1 : 0;
        }
    }
    MESSAGE(harmed, " journeys harmed of ", clean.tally.requests, " requests in ", clean.tally.connections,
            " connections",
            mustRelaunch ? fmt::format(", the relaunch's first at {}", clean.tally.launchedAt[1]) : std::string(), "; ",
            struck, " struck, ", afterRelaunch, " of them after a relaunch");
    CHECK(harmed > 0);
    if (mustRelaunch) CHECK(afterRelaunch > 0);
}

}  // namespace harmed_trips
