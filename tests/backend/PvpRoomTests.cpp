#include <doctest/doctest.h>
#include <fmt/format.h>

#include <optional>

#include "backend/Backend.h"
#include "backend/chat/ChatBroker.h"
#include "backend/core/ServerError.h"
#include "backend/ledger/Ledger.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Pvp.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/BrokerClient.h"
#include "support/client/HostileClient.h"

namespace {

constexpr int kCoin1000 = 1;
constexpr int kCoin5000 = 2;
constexpr int kDiamond100 = 4;
/// Duels open at this stage.
constexpr uint32_t kDuelStage = 11;

/// Two devices on one server, each with the gold and gems of a few duels, at the stage that opens them.
struct Duelists {
    Duelists() : a(server, "device-a"), b(server, "device-b"), c(server, "device-c") {
        for (HostileClient* player : {&a, &b, &c}) {
            // Stamped as the game stamps its requests, so that each entry is a request of its own.
            player->utcMillis = [this] { return server.now; };
            player->LogIn();
            Reach(*player, kDuelStage);
            server.Fund(player->uuid, [](backend::Ledger& ledger) {
                ledger.Grant(backend::Holding::eGold, 0, 50'000);
                ledger.Grant(backend::Holding::eDiamond, 0, 500);
            });
        }
    }

    void Reach(const HostileClient& player, uint32_t stage) {
        server.EditRecord(player.uuid,
                          [stage](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(stage); });
    }

    /// A coin room of a's that b has joined, both stakes paid.
    int PaidRoom() {
        const int room = Create(a, kCoin1000);
        Join(b, room, kCoin1000);
        Pay(a, kCoin1000);
        Pay(b, kCoin1000);
        return room;
    }
    /// The same room, where b has written its loss at the first wave.
    int WonByA() {
        const int room = PaidRoom();
        Say(b, room, R"({"wave":1,"OverTag":2})");
        return room;
    }
    static int Create(HostileClient& player, int costType) {
        PlaneTcp::ReqCreatePvpRoom create;
        create.set_costtype(costType);
        return player.Get<PlaneTcp::RespCreatePvpRoom>(PlaneTcp::CreatePvpRoom, std::move(create)).roomid();
    }

    static PlaneTcp::RespJoinPvpRoom Join(HostileClient& player, int room, int costType) {
        PlaneTcp::ReqJoinPvpRoom join;
        join.set_roomid(room);
        join.set_costtype(costType);
        return player.Get<PlaneTcp::RespJoinPvpRoom>(PlaneTcp::JoinPvpRoom, std::move(join));
    }

    static PlaneTcp::RespNotifyPvpRoom Notice(HostileClient& player) {
        const auto push = player.NextPush(PlaneTcp::NotifyPvpRoom);
        REQUIRE(push);
        PlaneTcp::RespNotifyPvpRoom notice;
        REQUIRE(notice.ParseFromString(push->payload));
        return notice;
    }

    static void Say(HostileClient& player, int room, const std::string& info) {
        PlaneTcp::ReqSetPvpInformation set;
        set.set_roomid(room);
        set.set_pvpinformation(info);
        player.Get<PlaneTcp::RespSetPvpInformation>(PlaneTcp::SetPvpInformation, std::move(set));
    }

    static std::variant<PlaneTcp::RespGetPvpInformation, uint32_t> Read(HostileClient& player, int room,
                                                                        const std::string& of) {
        PlaneTcp::ReqGetPvpInformation get;
        get.set_roomid(room);
        get.set_playeruuid(of);
        return player.Send<PlaneTcp::RespGetPvpInformation>(PlaneTcp::GetPvpInformation, std::move(get));
    }

    static PlaneTcp::RespPvpEnterCost Pay(HostileClient& player, int costType) {
        PlaneTcp::ReqPvpEnterCost pay;
        pay.set_costtype(costType);
        return player.Get<PlaneTcp::RespPvpEnterCost>(PlaneTcp::PvpEnterCost, std::move(pay));
    }

    static std::variant<PlaneTcp::RespPvpEndGet, uint32_t> Settle(HostileClient& player, int costType, bool won) {
        PlaneTcp::ReqPvpEndGet end;
        end.set_costtype(costType);
        end.set_iswin(won);
        return player.Send<PlaneTcp::RespPvpEndGet>(PlaneTcp::PvpEndGet, std::move(end));
    }

    /// The player waits in a quick-start chat room, named as the game names it: "mCoin1000" and on.
    std::unique_ptr<BrokerClient> WaitInQuickStart(HostileClient& player, const std::string& name) {
        auto chat = std::make_unique<BrokerClient>(server.Server().Broker()->Url(), "3017:" + player.uuid, "3017",
                                                   player.ticket);
        REQUIRE(chat->Subscribe("3017:" + name + ":1"));
        return chat;
    }

    static int64_t Prize(const std::variant<PlaneTcp::RespPvpEndGet, uint32_t>& settled) {
        REQUIRE(std::holds_alternative<PlaneTcp::RespPvpEndGet>(settled));
        const RewardItems& goods = std::get<PlaneTcp::RespPvpEndGet>(settled).increase();
        return goods.gold() + goods.diamond();
    }

    HostileServer server;
    HostileClient a;
    HostileClient b;
    HostileClient c;
};

}  // namespace

TEST_CASE_FIXTURE(Duelists, "a created room takes one rival of its stake, and both hear that the duel can begin") {
    const int room = Create(a, kCoin1000);
    CHECK(room > 0);
    CHECK(Create(c, kCoin5000) != room);
    // A room of another stake, one that does not exist, and the own room that another stake names all refuse.
    CHECK(Join(b, room, kCoin5000).roomid() < 0);
    CHECK(Join(b, room + 100, kCoin1000).roomid() < 0);
    CHECK(a.TakePushes().empty());

    const auto joined = Join(b, room, kCoin1000);
    CHECK(joined.roomid() == room);
    for (HostileClient* player : {&a, &b}) {
        const PlaneTcp::RespNotifyPvpRoom notice = Notice(*player);
        CHECK(notice.roomid() == room);
        CHECK(notice.action() == 1);
        REQUIRE(notice.uuid_size() == 2);
        CHECK(notice.uuid(0) == a.uuid);
        CHECK(notice.uuid(1) == b.uuid);
    }
    // Full.
    CHECK(Join(c, room, kCoin1000).roomid() < 0);

    // Each reads the other's latest state, and an outsider reads nothing.
    Say(a, room, R"({"wave":1})");
    Say(a, room, R"({"wave":2})");
    const auto read = Read(b, room, a.uuid);
    REQUIRE(std::holds_alternative<PlaneTcp::RespGetPvpInformation>(read));
    CHECK(std::get<PlaneTcp::RespGetPvpInformation>(read).pvpinformation() == R"({"wave":2})");
    CHECK(std::holds_alternative<uint32_t>(Read(c, room, a.uuid)));

    // Leaving tells the other, who can still read how the leaver ended.
    PlaneTcp::ReqLeavePvpRoom leave;
    leave.set_roomid(room);
    a.Get<PlaneTcp::RespLeavePvpRoom>(PlaneTcp::LeavePvpRoom, std::move(leave));
    const PlaneTcp::RespNotifyPvpRoom left = Notice(b);
    CHECK(left.action() == 2);
    CHECK(left.uuid(0) == a.uuid);
    CHECK(std::holds_alternative<PlaneTcp::RespGetPvpInformation>(Read(b, room, a.uuid)));
}

TEST_CASE_FIXTURE(Duelists, "no stake is taken, in a room or in a quick start, before the stage that opens duels") {
    const int room = Create(a, kCoin5000);
    Join(b, room, kCoin5000);
    const auto chat = WaitInQuickStart(c, "mDiamond100");
    for (HostileClient* player : {&a, &c}) Reach(*player, kDuelStage - 1);
    const StoreHoldings roomBefore = a.Holdings();
    const StoreHoldings quickBefore = c.Holdings();
    for (const auto& [player, costType] : {std::pair{&a, kCoin5000}, std::pair{&c, kDiamond100}}) {
        PlaneTcp::ReqPvpEnterCost pay;
        pay.set_costtype(costType);
        const auto refused = player->Send<PlaneTcp::RespPvpEnterCost>(PlaneTcp::PvpEnterCost, std::move(pay));
        REQUIRE(std::holds_alternative<uint32_t>(refused));
        CHECK(std::get<uint32_t>(refused) == 1007);
        // With no entry paid, a claimed win pays nothing.
        server.now += 20'000;
        CHECK(Prize(Settle(*player, costType, true)) == 0);
    }
    CHECK(a.Holdings().held == roomBefore.held);
    CHECK(c.Holdings().held == quickBefore.held);

    Reach(c, kDuelStage);
    CHECK(Pay(c, kDiamond100).reduce().diamond() == 100);
}

TEST_CASE_FIXTURE(Duelists, "the stake is taken at the entry and the prize paid once, to one winner of a room") {
    const int room = Create(a, kCoin5000);
    Join(b, room, kCoin5000);
    const StoreHoldings before = a.Holdings();
    const auto paid = Pay(a, kCoin5000);
    CHECK(paid.reduce().gold() == 5000);
    Pay(b, kCoin5000);
    CHECK(a.Holdings().Gold() == before.Gold() - 5000);

    // b's game writes its loss into the room.
    Say(b, room, R"({"wave":1,"hp":0,"OverTag":2})");
    // A settlement of another stake pays nothing and leaves the entry open.
    const auto wrong = Settle(a, kDiamond100, true);
    REQUIRE(std::holds_alternative<PlaneTcp::RespPvpEndGet>(wrong));
    CHECK(std::get<PlaneTcp::RespPvpEndGet>(wrong).increase().diamond() == 0);

    const auto won = Settle(a, kCoin5000, true);
    REQUIRE(std::holds_alternative<PlaneTcp::RespPvpEndGet>(won));
    CHECK(std::get<PlaneTcp::RespPvpEndGet>(won).increase().gold() == 8750);
    CHECK(a.Holdings().Gold() == before.Gold() - 5000 + 8750);
    // Sent again, it is answered as before and pays nothing more.
    const auto again = Settle(a, kCoin5000, true);
    REQUIRE(std::holds_alternative<PlaneTcp::RespPvpEndGet>(again));
    CHECK(std::get<PlaneTcp::RespPvpEndGet>(again).increase().gold() == 8750);
    CHECK(a.Holdings().Gold() == before.Gold() - 5000 + 8750);

    // The rival of the same room who claims a win too gets nothing.
    const StoreHoldings rival = b.Holdings();
    const auto second = Settle(b, kCoin5000, true);
    REQUIRE(std::holds_alternative<PlaneTcp::RespPvpEndGet>(second));
    CHECK(std::get<PlaneTcp::RespPvpEndGet>(second).increase().gold() == 0);
    CHECK(b.Holdings().Gold() == rival.Gold());
}

TEST_CASE_FIXTURE(Duelists, "the end that a duel writes into its room names the winner, whichever side writes it") {
    for (const bool loserWrites : {true, false}) {
        CAPTURE(loserWrites);
        const int room = PaidRoom();
        // b has won: b says so, or a says that it lost. A state that is no end, or no state at all, names nobody.
        Say(a, room, R"({"wave":3,"OverTag":0})");
        Say(a, room, "not a state");
        if (loserWrites) {
            Say(a, room, R"({"wave":3,"OverTag":2})");
        } else {
            // Four waves ahead, as soon as seven waves can have been flown.
            server.now += 24'000;
            Say(b, room, R"({"wave":7,"OverTag":1})");
            // A later end changes nothing.
            Say(a, room, R"({"wave":3,"OverTag":1})");
        }
        CHECK(Prize(Settle(a, kCoin1000, true)) == 0);
        CHECK(Prize(Settle(b, kCoin1000, true)) == 1750);
        for (HostileClient* player : {&a, &b}) {
            PlaneTcp::ReqLeavePvpRoom leave;
            leave.set_roomid(room);
            player->Get<PlaneTcp::RespLeavePvpRoom>(PlaneTcp::LeavePvpRoom, std::move(leave));
            player->TakePushes();
        }
    }
}

TEST_CASE_FIXTURE(Duelists,
                  "a duel that both players wrote as lost is won by the further wave, then by the plane that held "
                  "out, and where nobody can be told the winner both stakes come back") {
    struct Case {
        const char* what;
        /// The first loser's wave and when it went down, then the second's, in ms after the duel's states began.
        int firstWave;
        int64_t firstDown;
        int secondWave;
        int64_t secondDown;
        /// The first loser settles before the second has written its loss.
        bool firstSettlesAtOnce;
        /// What each settlement gives, the first's and the second's.
        int64_t firstGets;
        int64_t secondGets;
    };
    for (const Case& entry : {
             Case{"down within the same second at one wave", 3, 0, 3, 400, false, 1000, 1000},
             Case{"down at once at one wave", 0, 0, 0, 0, false, 1000, 1000},
             Case{"the second held out two seconds longer", 3, 0, 3, 2000, false, 0, 1750},
             Case{"the second reached a further wave", 3, 2000, 5, 0, false, 0, 1750},
             Case{"the first held out, though its loss came first", 3, 2000, 3, 0, false, 1750, 0},
             Case{"the first held out, but had seen its loss settled", 3, 2000, 3, 0, true, 0, 1750},
         }) {
        for (const bool aFirst : {true, false}) {
            CAPTURE(entry.what);
            CAPTURE(aFirst);
            HostileClient& first = aFirst ? a : b;
            HostileClient& second = aFirst ? b : a;
            // Two players duel for stakes three times a day at most: each case comes a day after the one before.
            server.now += int64_t{24} * 3'600'000;
            const int64_t firstGold = first.Holdings().Gold();
            const int64_t secondGold = second.Holdings().Gold();
            const int room = PaidRoom();
            const int64_t start = server.now;
            // Each plane's state, down, as the server hears it at its moment; then the losses, first's first.
            const auto down = [](int wave, const char* mark) {
                return fmt::format(R"({{"wave":{},"hp":0,"OverTag":{}}})", wave, mark);
            };
            const bool firstDownFirst = entry.firstDown <= entry.secondDown;
            for (const bool isFirst : {firstDownFirst, !firstDownFirst}) {
                server.now = start + (isFirst ? entry.firstDown : entry.secondDown);
                Say(isFirst ? first : second, room, down(isFirst ? entry.firstWave : entry.secondWave, "0"));
            }
            server.now = start + std::max(entry.firstDown, entry.secondDown) + 300;
            Say(first, room, down(entry.firstWave, "2"));
            // Each game settles with its own word, a loss; the room's verdict pays.
            std::optional<int64_t> firstGot;
            if (entry.firstSettlesAtOnce) firstGot = Prize(Settle(first, kCoin1000, false));
            Say(second, room, down(entry.secondWave, "2"));
            if (!firstGot) firstGot = Prize(Settle(first, kCoin1000, false));
            CHECK(*firstGot == entry.firstGets);
            CHECK(Prize(Settle(second, kCoin1000, false)) == entry.secondGets);
            CHECK(first.Holdings().Gold() == firstGold - 1000 + entry.firstGets);
            CHECK(second.Holdings().Gold() == secondGold - 1000 + entry.secondGets);
            // The room is over: its invitation lets nobody in.
            CHECK(Join(c, room, kCoin1000).roomid() < 0);
            for (HostileClient* player : {&a, &b}) {
                PlaneTcp::ReqLeavePvpRoom leave;
                leave.set_roomid(room);
                player->Get<PlaneTcp::RespLeavePvpRoom>(PlaneTcp::LeavePvpRoom, std::move(leave));
                player->TakePushes();
            }
        }
    }
}

TEST_CASE_FIXTURE(Duelists,
                  "a duel against the computer pays a win once, only for a quick start of its stake and "
                  "only once such a win can have come") {
    // Nothing was paid for.
    CHECK(Prize(Settle(c, kCoin1000, true)) == 0);
    // No quick start waits, or one of another stake: no duel against the computer can have begun.
    for (const char* waiting : {"", "mCoin5000", "mCoin10000", "mDiamond100"}) {
        CAPTURE(waiting);
        std::unique_ptr<BrokerClient> chat;
        if (*waiting != 0) chat = WaitInQuickStart(c, waiting);
        PlaneTcp::ReqPvpEnterCost pay;
        pay.set_costtype(kCoin1000);
        CHECK(c.Refusal<PlaneTcp::RespPvpEnterCost>(PlaneTcp::PvpEnterCost, std::move(pay)) != 0);
    }

    const auto chat = WaitInQuickStart(c, "mCoin1000");
    const StoreHoldings before = c.Holdings();
    struct Case {
        const char* what;
        int paid;
        int claimed;
        bool won;
        int64_t afterMillis;
        int64_t prize;
    };
    for (const Case& entry : {
             Case{"a loss", kCoin1000, kCoin1000, false, 60'000, 0},
             Case{"a win sooner than any can come", kCoin1000, kCoin1000, true, 32'000, 0},
             Case{"a win of another stake", kCoin1000, kCoin5000, true, 60'000, 0},
             Case{"a win", kCoin1000, kCoin1000, true, 33'000, 1750},
         }) {
        CAPTURE(entry.what);
        Pay(c, entry.paid);
        server.now += entry.afterMillis;
        CHECK(Prize(Settle(c, entry.claimed, entry.won)) == entry.prize);
        // Sent again, it is answered as before, and pays nothing more.
        CHECK(Prize(Settle(c, entry.claimed, entry.won)) == entry.prize);
    }
    // Three stakes lost, a win's prize paid once; the pools took the stakes and paid the prize, and login says so.
    CHECK(c.Holdings().Gold() == before.Gold() - 4000 + 1750);
    const PlaneTcp::Person record = c.LoginRecord();
    CHECK(record.pvpcoinpool() == 100'000 + 4 * 1000 - 1750);

    // Short of the stake.
    const auto gems = WaitInQuickStart(c, "mDiamond100");
    for (int64_t left = c.Holdings().Gems() / 100; left > 0; --left) Pay(c, kDiamond100);
    CHECK(c.LoginRecord().pvpdiamondpool() == 1000 + 500);
    PlaneTcp::ReqPvpEnterCost broke;
    broke.set_costtype(kDiamond100);
    CHECK(c.Refusal<PlaneTcp::RespPvpEnterCost>(PlaneTcp::PvpEnterCost, std::move(broke)) != 0);
}

TEST_CASE_FIXTURE(Duelists,
                  "a room whose rival never showed in the duel gives each stake back once, and nobody its "
                  "prize") {
    struct Case {
        const char* what;
        bool rivalStates;
        bool rivalLeaves;
        int64_t afterMillis;
        int64_t back;
    };
    for (const Case& entry : {
             Case{"the rival left before its first state", false, true, 5'000, 1000},
             Case{"the rival never came in the duel's wait", false, false, 25'000, 1000},
             Case{"the rival is still in the duel's wait", false, false, 10'000, 0},
             Case{"the rival played, then left", true, true, 25'000, 0},
         }) {
        CAPTURE(entry.what);
        const int room = PaidRoom();
        Notice(a);
        Notice(b);
        Say(a, room, R"({"wave":0})");
        if (entry.rivalStates) Say(b, room, R"({"wave":0})");
        if (entry.rivalLeaves) {
            PlaneTcp::ReqLeavePvpRoom leave;
            leave.set_roomid(room);
            b.Get<PlaneTcp::RespLeavePvpRoom>(PlaneTcp::LeavePvpRoom, std::move(leave));
            CHECK(Notice(a).action() == 2);
        }
        server.now += entry.afterMillis;
        const StoreHoldings before = a.Holdings();
        // The game asks for its stake back with a settlement of its loss.
        CHECK(Prize(Settle(a, kCoin1000, false)) == entry.back);
        CHECK(Prize(Settle(a, kCoin1000, false)) == entry.back);
        CHECK(a.Holdings().Gold() == before.Gold() + entry.back);
        // The rival of a room that nobody won has its stake back too, whatever it claims; otherwise a win that no end
        // in the room names pays nothing.
        CHECK(Prize(Settle(b, kCoin1000, true)) == (entry.back != 0 ? 1000 : 0));
        PlaneTcp::ReqLeavePvpRoom leave;
        leave.set_roomid(room);
        a.Get<PlaneTcp::RespLeavePvpRoom>(PlaneTcp::LeavePvpRoom, std::move(leave));
        a.TakePushes();
        b.TakePushes();
    }

    // Nobody came into the room at all: its duel takes no stake, and a win claimed in it pays nothing.
    const int alone = Create(c, kCoin1000);
    REQUIRE(alone > 0);
    const StoreHoldings before = c.Holdings();
    PlaneTcp::ReqPvpEnterCost pay;
    pay.set_costtype(kCoin1000);
    CHECK(c.Refusal<PlaneTcp::RespPvpEnterCost>(PlaneTcp::PvpEnterCost, std::move(pay)) != 0);
    CHECK(Prize(Settle(c, kCoin1000, true)) == 0);
    CHECK(c.Holdings().Gold() == before.Gold());
}

TEST_CASE_FIXTURE(Duelists, "a player whose link to the server closes has left the room, and the other hears so") {
    auto rival = std::make_unique<HostileClient>(server, "device-d");
    rival->utcMillis = [this] { return server.now; };
    rival->LogIn();
    const int room = Create(a, kCoin1000);
    Join(*rival, room, kCoin1000);
    Notice(a);
    rival.reset();
    const PlaneTcp::RespNotifyPvpRoom left = Notice(a);
    CHECK(left.roomid() == room);
    CHECK(left.action() == 2);
    // The room has a place again.
    CHECK(Join(b, room, kCoin1000).roomid() == room);
}

TEST_CASE_FIXTURE(Duelists, "a room holds one duel, and its prize needs a rival who paid the stake in it") {
    const auto payAgain = [](HostileClient& player) {
        PlaneTcp::ReqPvpEnterCost pay;
        pay.set_costtype(kCoin1000);
        return player.Send<PlaneTcp::RespPvpEnterCost>(PlaneTcp::PvpEnterCost, std::move(pay));
    };
    SUBCASE("alone in a room that its own end has won") {
        const int room = Create(a, kCoin1000);
        Say(a, room, R"({"OverTag":1})");
        const StoreHoldings before = a.Holdings();
        CHECK(std::holds_alternative<uint32_t>(payAgain(a)));
        CHECK(Prize(Settle(a, kCoin1000, true)) == 0);
        CHECK(a.Holdings().Gold() == before.Gold());
    }
    SUBCASE("with a rival who joins, writes its loss and never pays") {
        const int room = Create(a, kCoin1000);
        Join(b, room, kCoin1000);
        const StoreHoldings before = a.Holdings();
        Pay(a, kCoin1000);
        Say(b, room, R"({"wave":1,"OverTag":2})");
        CHECK(Prize(Settle(a, kCoin1000, true)) == 1000);
        CHECK(a.Holdings().Gold() == before.Gold());
    }
    SUBCASE("a second duel in a room already won") {
        WonByA();
        CHECK(Prize(Settle(a, kCoin1000, true)) == 1750);
        CHECK(Prize(Settle(b, kCoin1000, false)) == 0);
        CHECK(std::holds_alternative<uint32_t>(payAgain(a)));
        CHECK(std::holds_alternative<uint32_t>(payAgain(b)));
    }
}

TEST_CASE_FIXTURE(Duelists, "an invitation to a room whose duel is over, or that its creator has left, is refused") {
    const auto leave = [](HostileClient& player, int room) {
        PlaneTcp::ReqLeavePvpRoom request;
        request.set_roomid(room);
        player.Get<PlaneTcp::RespLeavePvpRoom>(PlaneTcp::LeavePvpRoom, std::move(request));
    };
    SUBCASE("the duel is over and both have gone") {
        const int room = WonByA();
        leave(a, room);
        leave(b, room);
        CHECK(Join(c, room, kCoin1000).roomid() < 0);
    }
    SUBCASE("the duel is over and the winner is still in the room") {
        const int room = Create(a, kCoin1000);
        Join(b, room, kCoin1000);
        Say(b, room, R"({"wave":1,"OverTag":2})");
        leave(b, room);
        CHECK(Join(c, room, kCoin1000).roomid() < 0);
    }
    SUBCASE("its creator gave up waiting") {
        const int room = Create(a, kCoin1000);
        leave(a, room);
        CHECK(Join(c, room, kCoin1000).roomid() < 0);
    }
}

TEST_CASE_FIXTURE(Duelists,
                  "a quick start after a room that its creator left without a rival is a duel against the "
                  "computer, each time") {
    // The match window's way back closes the window and leaves the created room standing, with its creator in it.
    Create(c, kCoin1000);
    const auto chat = WaitInQuickStart(c, "mCoin1000");
    const StoreHoldings before = c.Holdings();
    for (int duel = 0; duel < 2; ++duel) {
        CAPTURE(duel);
        Pay(c, kCoin1000);
        server.now += 33'000;
        CHECK(Prize(Settle(c, kCoin1000, true)) == 1750);
    }
    CHECK(c.Holdings().Gold() == before.Gold() + int64_t{2} * 750);
}

TEST_CASE_FIXTURE(Duelists,
                  "two players pay stakes against each other in three duels a day, and in more the next day") {
    const auto pay = [](HostileClient& player) {
        PlaneTcp::ReqPvpEnterCost entry;
        entry.set_costtype(kCoin1000);
        return player.Send<PlaneTcp::RespPvpEnterCost>(PlaneTcp::PvpEnterCost, std::move(entry));
    };
    for (int duel = 0; duel < 3; ++duel) {
        CAPTURE(duel);
        WonByA();
        CHECK(Prize(Settle(a, kCoin1000, true)) == 1750);
        CHECK(Prize(Settle(b, kCoin1000, false)) == 0);
    }
    // A fourth room of the two: neither stake is taken.
    const StoreHoldings before = a.Holdings();
    const StoreHoldings rival = b.Holdings();
    const int room = Create(a, kCoin1000);
    Join(b, room, kCoin1000);
    const auto refused = pay(a);
    REQUIRE(std::holds_alternative<uint32_t>(refused));
    CHECK(std::get<uint32_t>(refused) == static_cast<uint32_t>(backend::ServerError::eLimitReached));
    CHECK(std::holds_alternative<uint32_t>(pay(b)));
    CHECK(a.Holdings().Gold() == before.Gold());
    CHECK(b.Holdings().Gold() == rival.Gold());

    // Either of them duels another player as before.
    const int other = Create(c, kCoin1000);
    Join(b, other, kCoin1000);
    CHECK(std::holds_alternative<PlaneTcp::RespPvpEnterCost>(pay(c)));
    CHECK(std::holds_alternative<PlaneTcp::RespPvpEnterCost>(pay(b)));
    Say(c, other, R"({"wave":1,"OverTag":2})");
    CHECK(Prize(Settle(b, kCoin1000, true)) == 1750);
    CHECK(Prize(Settle(c, kCoin1000, false)) == 0);

    // The next day the two duel again.
    server.now += int64_t{24} * 3'600'000;
    WonByA();
    CHECK(Prize(Settle(a, kCoin1000, true)) == 1750);
}
