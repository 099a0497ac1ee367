#include <doctest/doctest.h>

#include "backend/ledger/Ledger.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Pvp.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/client/HostileClient.h"

namespace {

constexpr int kCoin1000 = 1;
constexpr int kCoin5000 = 2;
constexpr int kDiamond100 = 4;

/// Two devices on one server, each with the gold and gems of a few duels.
struct Duelists {
    Duelists() : a(server, "device-a"), b(server, "device-b"), c(server, "device-c") {
        for (HostileClient* player : {&a, &b, &c}) {
            // Stamped as the game stamps its requests, so that each entry is a request of its own.
            player->utcMillis = [this] { return server.now; };
            player->LogIn();
            server.Fund(player->uuid, [](backend::Ledger& ledger) {
                ledger.Grant(backend::Holding::eGold, 0, 50'000);
                ledger.Grant(backend::Holding::eDiamond, 0, 500);
            });
        }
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

TEST_CASE_FIXTURE(Duelists, "the stake is taken at the entry and the prize paid once, to one winner of a room") {
    const int room = Create(a, kCoin5000);
    Join(b, room, kCoin5000);
    const StoreHoldings before = a.Holdings();
    const auto paid = Pay(a, kCoin5000);
    CHECK(paid.reduce().gold() == 5000);
    Pay(b, kCoin5000);
    CHECK(a.Holdings().Gold() == before.Gold() - 5000);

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

TEST_CASE_FIXTURE(Duelists, "a duel without a room pays its win once and its loss nothing, and no entry pays nothing") {
    // Nothing was paid for.
    const auto unpaid = Settle(c, kCoin1000, true);
    REQUIRE(std::holds_alternative<PlaneTcp::RespPvpEndGet>(unpaid));
    CHECK(std::get<PlaneTcp::RespPvpEndGet>(unpaid).increase().gold() == 0);

    const StoreHoldings before = c.Holdings();
    Pay(c, kDiamond100);
    const auto lost = Settle(c, kDiamond100, false);
    REQUIRE(std::holds_alternative<PlaneTcp::RespPvpEndGet>(lost));
    CHECK(std::get<PlaneTcp::RespPvpEndGet>(lost).increase().diamond() == 0);
    CHECK(c.Holdings().Gems() == before.Gems() - 100);

    Pay(c, kCoin1000);
    CHECK(std::get<PlaneTcp::RespPvpEndGet>(Settle(c, kCoin1000, true)).increase().gold() == 1750);
    Settle(c, kCoin1000, true);
    CHECK(c.Holdings().Gold() == before.Gold() + 750);
    // Against the computer: its pools took the stakes and paid the prize, and login says so.
    const PlaneTcp::Person record = c.LoginRecord();
    CHECK(record.pvpcoinpool() == 100'000 + 1000 - 1750);
    CHECK(record.pvpdiamondpool() == 1000 + 100);

    // Short of the stake.
    for (int64_t left = c.Holdings().Gems() / 100; left > 0; --left) Pay(c, kDiamond100);
    PlaneTcp::ReqPvpEnterCost broke;
    broke.set_costtype(kDiamond100);
    CHECK(c.Refusal<PlaneTcp::RespPvpEnterCost>(PlaneTcp::PvpEnterCost, std::move(broke)) != 0);
}
