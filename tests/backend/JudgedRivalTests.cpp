// Raids and duels, whose reports the server settles from the game's judge: a raid or a win that never flew is paid
// nothing and takes nothing, and a duel's case names the rival whose states its battle took.

#include <doctest/doctest.h>

#include <chrono>
#include <memory>

#include "backend/DuelRig.h"
#include "backend/HomeRaider.h"
#include "backend/RaidReports.h"
#include "backend/chat/ChatBroker.h"
#include "backend/judge/JudgePool.h"
#include "backend/judge/JudgedBattles.h"
#include "backend/ledger/Mailbox.h"
#include "backend/store/Database.h"
#include "protocol/Envelope.h"
#include "protocol/common/Announcements.pb.h"
#include "protocol/tcp/Envelopes.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Pvp.pb.h"
#include "protocol/tcp/homeland/Raids.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "support/BrokerClient.h"
#include "support/client/StandInJudge.h"

namespace {

/// The game's own judge, one process, flying the raids and the duels.
std::shared_ptr<backend::BattleJudge> GameJudge() {
    return std::make_shared<backend::JudgePool>(backend::JudgePoolOptions{
        .program = backend::JudgePool::ProgramBeside(backend::JudgePool::RunningProgram()),
        .size = 1,
        .battles = {std::string(backend::judged::kRaid), std::string(backend::judged::kDuel)}});
}

}  // namespace

TEST_CASE("a raid reported won with no battle takes nothing from its victim, whose score and production stay") {
    const std::shared_ptr<backend::BattleJudge> judge = GameJudge();
    HostileServer server([&](backend::BackendOptions& options) { options.judge = judge; });
    HomeRaider raider{server, "raider"};
    HomeRaider victim{server, "victim"};
    raider.SetBase(900);
    victim.SetBase(900, /*running=*/true);
    raider.Offer(victim.uuid);
    PlaneTcp::ReqHomelandInvade invade;
    invade.set_tplayer(victim.uuid);
    const auto opened = raider.Get<PlaneTcp::RespHomelandInvade>(PlaneTcp::HomelandInvade, std::move(invade));
    CHECK(opened.battleseed() != 0);
    server.now += 28'500;
    const auto settled = raider.Get<PlaneTcp::RespVerifyInvadeResult>(
        PlaneTcp::VerifyInvadeResult, AllDecksBeaten(victim.uuid, opened.invadetimestamp()));
    CHECK(settled.playerdelta() == 0);
    CHECK(raider.Base().rankscore() == 900);
    const HomelandPlayer after = victim.Base();
    CHECK(after.rankscore() == 900);
    CHECK(after.totalofflinereward().gold() == 10'000);
    CHECK(after.offlinerewardarray_size() == 0);
    CHECK(after.attackinformation_size() == 0);
}

namespace {

struct DuelWithJudge {
    std::shared_ptr<backend::BattleJudge> judge;
};

struct JudgedByGame : DuelWithJudge, Duel {
    JudgedByGame()
        : DuelWithJudge{GameJudge()}, Duel([this](backend::BackendOptions& options) { options.judge = judge; }) {}
};

struct JudgedByStandIn : DuelWithJudge, Duel {
    explicit JudgedByStandIn(std::chrono::milliseconds pairedWait = std::chrono::milliseconds(8'000))
        : DuelWithJudge{std::make_shared<StandInJudge>()}, Duel([this, pairedWait](backend::BackendOptions& options) {
              options.judge = judge;
              options.pairedWait = pairedWait;
          }) {}
    StandInJudge& StandIn() { return static_cast<StandInJudge&>(*judge); }

    /// The record of a lost duel's flight whose plane went down so far into it, in s.
    static std::string LostFlight(double down) {
        PlaneTcp::ReqPvpEndGet lost;
        lost.set_costtype(kCoin1000);
        return StandInJudge::FlightOf(PlaneTcp::PvpEndGet, lost, 8, false, 0, down);
    }
    /// Sends the player's settlement of a lost duel without waiting for its answer.
    void SendSettlement(HostileClient& player, const std::string& record) const {
        PlaneTcp::ReqPvpEndGet end;
        end.set_costtype(kCoin1000);
        end.set_battlerecord(record);
        PlaneTcp::ReqBase envelope;
        envelope.set_uuid(player.uuid);
        envelope.set_timestamp(static_cast<uint64_t>(server.now / 1000));
        envelope.set_token(player.uuid + "-settles");
        QN::Core::SetEnvelope(end, envelope);
        player.SendRaw(player.RequestFrame(PlaneTcp::PvpEndGet, end.SerializeAsString()));
    }
    /// What the settlement sent gave, once its answer comes.
    static int64_t SettlementPaid(HostileClient& player) {
        const auto reply = player.NextReply();
        REQUIRE(reply);
        PlaneTcp::RespPvpEndGet paid;
        REQUIRE(paid.ParseFromString(reply->payload));
        return paid.increase().gold() + paid.increase().diamond();
    }
    /// Both leave the room, and a day passes: two players duel for stakes three times a day at most.
    void NextDay(int room) {
        LeaveRoom(room);
        server.now += int64_t{24} * 3'600'000;
    }
    /// The gold that mails of the room's duel gave the player.
    int64_t Mailed(const HostileClient& player, int room) const {
        backend::Database db(server.StoreFile());
        int64_t gold = 0;
        for (const Email& mail : backend::Mailbox(db, player.uuid).All()) {
            if (mail.id().ends_with("." + std::to_string(room))) gold += mail.rewards().gold();
        }
        return gold;
    }
};

/// The same, where a settlement waits a moment for the other's.
struct JudgedBriefly : JudgedByStandIn {
    JudgedBriefly() : JudgedByStandIn(std::chrono::milliseconds(300)) {}

    /// The player leaves the room and pays its next duel, a quick start, before it settled the room's.
    void NextEntry(HostileClient& player, int room) {
        Leave(player, room);
        const auto chat = std::make_unique<BrokerClient>(server.Server().Broker()->Url(), "3017:" + player.uuid, "3017",
                                                         player.ticket);
        REQUIRE(chat->Subscribe("3017:mCoin1000:1"));
        Pay(player, kCoin1000);
    }
};

/// And where it would wait as long as the game waits for a reply.
struct JudgedPatiently : JudgedByStandIn {
    JudgedPatiently() : JudgedByStandIn(std::chrono::milliseconds(20'000)) {}
};

/// The longest that a duel's settlement takes to land after its duel ended, by the game's limits: its result window's
/// 3 s wait for the rival's end, the reconnect's 7 s, the 20 s wait for the reply, the judge's 20 s for a flight.
constexpr int64_t kLongestSettlement = 50'000;

}  // namespace

TEST_CASE_FIXTURE(JudgedByGame, "a win against the computer claimed with no battle is not paid, and its stake stays") {
    auto chat = std::make_unique<BrokerClient>(server.Server().Broker()->Url(), "3017:" + c.uuid, "3017", c.ticket);
    REQUIRE(chat->Subscribe("3017:mCoin1000:1"));
    const int64_t before = c.Holdings().Gold();
    for (int duel = 0; duel < 2; ++duel) {
        Pay(c, kCoin1000);
        server.now += 33'500;
        CHECK(Settle(c, kCoin1000, true) == 0);
    }
    CHECK(c.Holdings().Gold() == before - 2 * 1000);
}

TEST_CASE_FIXTURE(JudgedByStandIn, "a duel's case names the rival by its login, and one against the computer none") {
    const int room = PaidRoom();
    Say(a, room, 1, 100, 0);
    Say(b, room, 1, 100, 0);
    Settle(a, kCoin1000, false);
    Settle(b, kCoin1000, false);
    auto chat = std::make_unique<BrokerClient>(server.Server().Broker()->Url(), "3017:" + c.uuid, "3017", c.ticket);
    REQUIRE(chat->Subscribe("3017:mCoin1000:1"));
    Pay(c, kCoin1000);
    Settle(c, kCoin1000, false);

    const std::vector<Judge::BattleCase> battles = StandIn().Battles();
    REQUIRE(battles.size() == 3);
    for (const auto& [index, rival] : {std::pair{0, &b}, std::pair{1, &a}}) {
        CAPTURE(index);
        const Judge::BattleCase& battle = battles[static_cast<size_t>(index)];
        REQUIRE(battle.other_size() == 4);
        CHECK(battle.other(0).type() == PlaneTcp::LoginStepOne);
        PlaneTcp::RespLoginStepOne login;
        REQUIRE(login.ParseFromString(battle.other(0).body()));
        CHECK(login.uuid() == rival->uuid);
        CHECK(battle.other(1).type() == PlaneTcp::LoginStepTwo);
        // The room's members in the order in which they came, as its push named them to both.
        REQUIRE(battle.other(3).type() == PlaneTcp::NotifyPvpRoom);
        PlaneTcp::RespNotifyPvpRoom members;
        REQUIRE(members.ParseFromString(battle.other(3).body()));
        CHECK(members.roomid() == room);
        CHECK(std::vector<std::string>(members.uuid().begin(), members.uuid().end()) ==
              std::vector<std::string>{a.uuid, b.uuid});
        // Each side's battle took the other's states, as the room relayed them.
        CHECK(battle.outside_size() == 1);
    }
    CHECK(battles[2].other_size() == 0);
}

TEST_CASE_FIXTURE(JudgedByStandIn,
                  "a player who settled a duel as lost gets its stake back by mail when the winner's claim proves "
                  "unflown, and only then") {
    // a's states run four waves ahead and b writes its loss; b settles first, from a flight that lost.
    for (const bool flown : {false, true}) {
        CAPTURE(flown);
        const int room = PaidRoom();
        Fly(room, 24'000, 3'000, 6'000);
        Say(b, room, static_cast<int>(aFlown / 6'000), 0, 2);
        PlaneTcp::ReqPvpEndGet lost;
        lost.set_costtype(kCoin1000);
        CHECK(Settle(b, kCoin1000, false, StandInJudge::FlightOf(PlaneTcp::PvpEndGet, lost, 24, false)) == 0);
        Say(a, room, static_cast<int>(aFlown / 3'000), 100, 1);
        // a's claim, with no battle flown, or with the flight that won.
        PlaneTcp::ReqPvpEndGet won;
        won.set_costtype(kCoin1000);
        won.set_iswin(true);
        const int64_t paid =
            Settle(a, kCoin1000, true, flown ? StandInJudge::FlightOf(PlaneTcp::PvpEndGet, won, 24, true) : "");
        CHECK(paid == (flown ? 1750 : 1000));
        // b's stake comes back by mail only while a's win is unflown.
        CHECK(Mailed(b, room) == (flown ? 0 : 1000));
        LeaveRoom(room);
    }
}

TEST_CASE_FIXTURE(JudgedByStandIn,
                  "a duel that both lost at one wave goes to the plane that held out in its own flight, whatever "
                  "the states' arrival says, and the first to settle waits for the other's flight") {
    struct Case {
        const char* what;
        /// When each plane went down in its flight, in s from the duel's start; a's flight, when not flown, is no
        /// record at all.
        double aDown;
        double bDown;
        bool aFlown;
        bool aSettlesFirst;
        /// What each settlement's reply gives.
        int64_t aGets;
        int64_t bGets;
    };
    // In every room a held out as the server saw the states come.
    for (const Case& entry : {
             Case{"the flights agree with the states, a settles first", 8, 6, true, true, 1750, 0},
             Case{"the flights agree with the states, a settles second", 8, 6, true, false, 1750, 0},
             Case{"a, whose state came later, went down first in its flight", 5, 7, true, true, 0, 1750},
             Case{"a, whose state came later, went down first, a settles second", 5, 7, true, false, 0, 1750},
             Case{"the two went down within the states' pace of each other", 6, 6.5, true, true, 1000, 1000},
             Case{"b's plane never went down in its flight", 6, 0, true, false, 0, 1750},
             Case{"a's flight was not one that the judge followed", 8, 6, false, true, 1000, 1000},
         }) {
        CAPTURE(entry.what);
        const int room = PaidRoom();
        BothDownAtOneWave(room);
        const std::string aRecord = entry.aFlown ? LostFlight(entry.aDown) : "";
        int64_t aGot = 0;
        int64_t bGot = 0;
        if (entry.aSettlesFirst) {
            SendSettlement(a, aRecord);
            bGot = Settle(b, kCoin1000, false, LostFlight(entry.bDown));
            aGot = SettlementPaid(a);
        } else {
            SendSettlement(b, LostFlight(entry.bDown));
            aGot = Settle(a, kCoin1000, false, aRecord);
            bGot = SettlementPaid(b);
        }
        CHECK(aGot == entry.aGets);
        CHECK(bGot == entry.bGets);
        // Each reply said what the duel gave: no mail pays more.
        CHECK(Mailed(a, room) == 0);
        CHECK(Mailed(b, room) == 0);
        NextDay(room);
    }
}

TEST_CASE_FIXTURE(JudgedBriefly,
                  "a duel that both lost at one wave, whose other settlement comes too late or never, pays the first "
                  "by mail as the flights rule, or gives its stake back when the other's entry forfeits it") {
    for (const bool aSettles : {true, false}) {
        CAPTURE(aSettles);
        const int room = PaidRoom();
        BothDownAtOneWave(room);
        // b held out in its flight, though its state came first; its answer cannot wait for a's.
        CHECK(Settle(b, kCoin1000, false, LostFlight(7)) == 0);
        if (aSettles) {
            CHECK(Settle(a, kCoin1000, false, LostFlight(5)) == 0);
            CHECK(Mailed(b, room) == 1750);
        } else {
            // a pays its next duel, a quick start, before it ever settled this one.
            Leave(a, room);
            auto chat =
                std::make_unique<BrokerClient>(server.Server().Broker()->Url(), "3017:" + a.uuid, "3017", a.ticket);
            REQUIRE(chat->Subscribe("3017:mCoin1000:1"));
            Pay(a, kCoin1000);
            CHECK(Mailed(b, room) == 1000);
        }
        CHECK(Mailed(a, room) == 0);
        NextDay(room);
    }
}

TEST_CASE("a settlement of a duel that both lost at one wave waits no longer for a rival whose link is gone") {
    for (const bool goneBefore : {true, false}) {
        CAPTURE(goneBefore);
        JudgedPatiently duel;
        const int room = duel.PaidRoom();
        duel.BothDownAtOneWave(room);
        if (goneBefore) duel.b.Close();
        const auto sent = std::chrono::steady_clock::now();
        duel.SendSettlement(duel.a, JudgedPatiently::LostFlight(5));
        if (!goneBefore) duel.b.Close();
        // Answered as after a wait that ran out, and at once: nothing yet, for only both flights tell who held out.
        CHECK(JudgedPatiently::SettlementPaid(duel.a) == 0);
        CHECK(std::chrono::steady_clock::now() - sent < std::chrono::seconds(5));
        CHECK(duel.HeldOutRows(room) == 2);
    }
}

TEST_CASE_FIXTURE(JudgedBriefly,
                  "every way out of a duel that both lost at one wave removes its rows, and a rival that never "
                  "settles holds the other's stake no longer than a settlement takes, paid once") {
    enum class Then { eNothing, eANextEntry, eBNextEntry, ePastTheLimit };
    struct Case {
        const char* what;
        bool aSettles;
        bool bSettles;
        Then then;
        /// What each one's mails gave, and b's own late settlement after the limit.
        int64_t aMailed;
        int64_t bMailed;
        int64_t bLate = 0;
    };
    for (const Case& entry : {
             Case{"both settle, a first", true, true, Then::eNothing, 0, 0},
             Case{"a settles, b's next entry forfeits its own", true, false, Then::eBNextEntry, 1000, 0},
             Case{"neither settles, a's next entry forfeits its own", false, false, Then::eANextEntry, 0, 0},
             Case{"a settles, b never does", true, false, Then::ePastTheLimit, 1000, 0},
             Case{"a settles, b only after the limit", true, false, Then::ePastTheLimit, 1000, 0, 1000},
             Case{"neither settles", false, false, Then::ePastTheLimit, 0, 0},
         }) {
        const std::string what = entry.what;
        CAPTURE(what);
        const int room = PaidRoom();
        BothDownAtOneWave(room);
        CHECK(HeldOutRows(room) == 2);
        // b held out in its flight.
        if (entry.aSettles) CHECK(Settle(a, kCoin1000, false, LostFlight(5)) == 0);
        if (entry.bSettles) CHECK(Settle(b, kCoin1000, false, LostFlight(7)) == 1750);
        if (entry.then == Then::eANextEntry) NextEntry(a, room);
        if (entry.then == Then::eBNextEntry) NextEntry(b, room);
        if (entry.then == Then::ePastTheLimit) {
            server.now += kLongestSettlement - 2'000;
            server.Poll();
            CHECK(HeldOutRows(room) == 2);
            server.now += 2'000;
            server.Poll();
        }
        CHECK(HeldOutRows(room) == 0);
        if (entry.bLate != 0) CHECK(Settle(b, kCoin1000, false, LostFlight(7)) == entry.bLate);
        CHECK(Mailed(a, room) == entry.aMailed);
        CHECK(Mailed(b, room) == entry.bMailed);
        NextDay(room);
    }
}

TEST_CASE_FIXTURE(Duel, "without a judge, the states rule on a duel that both lost at one wave, and no rows stay") {
    const int room = PaidRoom();
    BothDownAtOneWave(room);
    // a's loss came two seconds after b's: a held out.
    CHECK(Settle(b, kCoin1000, false) == 0);
    CHECK(Settle(a, kCoin1000, false) == 1750);
    CHECK(HeldOutRows(room) == 0);
}
