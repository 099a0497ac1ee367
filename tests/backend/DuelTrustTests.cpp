// What a duel's player cannot win by its word alone: a room that it was not given, a win that no battle bore out
// against an honest rival, and wins against the computer sooner, or more, than its pool and the day pay.

#include <doctest/doctest.h>

#include <memory>
#include <string>

#include "backend/Backend.h"
#include "backend/DuelRig.h"
#include "backend/chat/ChatBroker.h"
#include "backend/ledger/Ledger.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Pvp.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/BrokerClient.h"
#include "support/client/HostileClient.h"

TEST_CASE_FIXTURE(Duel,
                  "a room is joined only by the number that its creator gave, and a begun duel's seat by no "
                  "third player") {
    const int room = Create(a);
    const int other = Create(c);
    // Numbers are drawn, not counted: the next number is no room.
    CHECK(room > 0);
    CHECK(other != room + 1);
    REQUIRE(Join(b, room) == room);
    Pay(a, kCoin1000);
    Pay(b, kCoin1000);
    Say(b, room, 0, 100, 0);
    // b's link drops in the middle of the duel: its seat stays b's, whom it lets back, and no third player's.
    Leave(b, room);
    Leave(c, other);
    CHECK(Join(c, room) < 0);
    CHECK(Join(b, room) == room);

    // Guessing numbers finds nothing, and after a day's misses no join is looked at, even the right one.
    const int fresh = Create(a);
    int misses = 0;
    while (Join(c, room + 1 + misses) < 0 && misses < 40) ++misses;
    CHECK(misses == 40);
    CHECK(Join(c, fresh) < 0);
    server.now += 24 * 3'600'000;
    const int tomorrow = Create(a);
    CHECK(Join(c, tomorrow) == tomorrow);
}

TEST_CASE_FIXTURE(Duel,
                  "a win that the states do not bear out takes nothing from an honest rival: both stakes come "
                  "back, and no prize") {
    struct End {
        int wave;
        int over;
    };
    struct Case {
        const char* what;
        int64_t flown;
        End a;
        End b;
    };
    for (const Case& entry : {
             // b's game reads a's win, ends the duel as lost and says so, as the game does.
             Case{"a win far ahead, written at once", 5 * kTick, {45, 1}, {1, 2}},
             Case{"a win at waves that the time allows and the rival's states do not show", 20 * kTick, {5, 1}, {4, 2}},
             // Both reach the last wave alive, each a moment before it reads the other there.
             Case{"two wins that both states bear out", 130 * kTick, {43, 1}, {41, 1}},
         }) {
        CAPTURE(entry.what);
        const StoreHoldings beforeA = a.Holdings();
        const StoreHoldings beforeB = b.Holdings();
        const int room = PaidRoom();
        aFlown = 0;
        Fly(room, entry.flown, 3'000, 3'100);
        Say(a, room, entry.a.wave, 100, entry.a.over);
        Say(b, room, entry.b.wave, 100, entry.b.over);
        CHECK(Settle(a, kCoin1000, true) == 1000);
        CHECK(Settle(b, kCoin1000, entry.b.over == 1) == 1000);
        CHECK(a.Holdings().Gold() == beforeA.Gold());
        CHECK(b.Holdings().Gold() == beforeB.Gold());
        Leave(a, room);
        Leave(b, room);
    }
}

TEST_CASE_FIXTURE(Duel, "an honest duel pays its winner once and takes the loser's stake once, however it ended") {
    struct Case {
        const char* what;
        int64_t bPace;
        bool bDown;
        bool bQuits;
    };
    for (const Case& entry : {
             Case{"four waves ahead", 9'000, false, false},
             Case{"the rival went down behind", 5'000, true, false},
             Case{"the rival's device died", 5'000, false, true},
         }) {
        CAPTURE(entry.what);
        const StoreHoldings winner = a.Holdings();
        const StoreHoldings loser = b.Holdings();
        const int room = PaidRoom();
        aFlown = 0;
        if (entry.bQuits) {
            Fly(room, 6 * kTick, 4'000, entry.bPace);
            // b says nothing more; a flies on alone until it is four waves ahead of b's last state.
            Fly(room, 25 * kTick, 4'000, 0);
            Say(a, room, static_cast<int>(aFlown / 4'000), 100, 1);
        } else {
            Fly(room, 40 * kTick, 4'000, entry.bPace);
            const int aWave = static_cast<int>(aFlown / 4'000);
            const int bWave = static_cast<int>(aFlown / entry.bPace);
            // The loser writes its loss first when it went down; otherwise the winner its win, from the other's
            // state of a moment before.
            if (entry.bDown) {
                Say(b, room, bWave, 0, 2);
                Say(a, room, aWave, 100, 1);
            } else {
                Say(a, room, aWave, 100, 1);
                Say(b, room, bWave + 1, 100, 2);
            }
        }
        CHECK(Settle(a, kCoin1000, true) == 1750);
        CHECK(Settle(a, kCoin1000, true) == 1750);
        if (!entry.bQuits) CHECK(Settle(b, kCoin1000, false) == 0);
        CHECK(a.Holdings().Gold() == winner.Gold() + 750);
        CHECK(b.Holdings().Gold() == loser.Gold() - 1000);
        LeaveRoom(room);
    }
}

TEST_CASE_FIXTURE(Duel,
                  "wins against the computer are paid only after the shortest duel, from its pool and a day's "
                  "twenty") {
    auto chat = std::make_unique<BrokerClient>(server.Server().Broker()->Url(), "3017:" + c.uuid, "3017", c.ticket);
    REQUIRE(chat->Subscribe("3017:mDiamond100:1"));
    const StoreHoldings before = c.Holdings();
    // Sooner than the shortest duel: nothing, and the stake is lost.
    Pay(c, kDiamond100);
    server.now += 32'000;
    CHECK(Settle(c, kDiamond100, true) == 0);
    // The pool of 1000 gems and the stakes that it took pay wins until it cannot pay one more.
    int paid = 0;
    int64_t gems = 0;
    for (int duel = 0; duel < 30; ++duel) {
        Pay(c, kDiamond100);
        server.now += 33'000;
        const int64_t got = Settle(c, kDiamond100, true);
        gems += got;
        if (got == 175) ++paid;
        // Once the pool is short, a win gets only its stake back.
        if (got != 175) CHECK(got == 100);
    }
    CHECK(paid == 14);
    CHECK(c.LoginRecord().pvpdiamondpool() < 175);
    CHECK(c.Holdings().Gems() - before.Gems() == gems - 31 * 100);
    CHECK(c.Holdings().Gems() - before.Gems() <= 1000 + 100);
}

TEST_CASE_FIXTURE(Duel, "a day pays twenty wins against the computer, then only stakes back") {
    auto chat = std::make_unique<BrokerClient>(server.Server().Broker()->Url(), "3017:" + c.uuid, "3017", c.ticket);
    REQUIRE(chat->Subscribe("3017:mCoin1000:1"));
    int paid = 0;
    for (int duel = 0; duel < 25; ++duel) {
        Pay(c, kCoin1000);
        server.now += 33'000;
        paid += Settle(c, kCoin1000, true) == 1750;
    }
    CHECK(paid == 20);
    server.now += 24 * 3'600'000;
    Pay(c, kCoin1000);
    server.now += 33'000;
    CHECK(Settle(c, kCoin1000, true) == 1750);
}
