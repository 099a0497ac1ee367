// Raids and duels, whose reports the server settles from the game's judge: a raid or a win that never flew is paid
// nothing and takes nothing, and a duel's case names the rival whose states its battle took.

#include <doctest/doctest.h>

#include <memory>

#include "backend/DuelRig.h"
#include "backend/HomeRaider.h"
#include "backend/RaidReports.h"
#include "backend/chat/ChatBroker.h"
#include "backend/judge/JudgePool.h"
#include "backend/judge/JudgedBattles.h"
#include "backend/ledger/Mailbox.h"
#include "backend/store/Database.h"
#include "protocol/common/Announcements.pb.h"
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
    JudgedByStandIn()
        : DuelWithJudge{std::make_shared<StandInJudge>()},
          Duel([this](backend::BackendOptions& options) { options.judge = judge; }) {}
    StandInJudge& StandIn() { return static_cast<StandInJudge&>(*judge); }
};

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
        backend::Database db(server.StoreFile());
        const std::vector<Email> mails = backend::Mailbox(db, b.uuid).All();
        const auto stakeBack = std::ranges::find_if(
            mails, [&](const Email& mail) { return mail.id() == "duel.stake." + std::to_string(room); });
        CHECK((stakeBack != mails.end()) == !flown);
        if (stakeBack != mails.end()) CHECK(stakeBack->rewards().gold() == 1000);
        Leave(a, room);
        Leave(b, room);
        a.TakePushes();
        b.TakePushes();
        aFlown = 0;
    }
}

TEST_CASE_FIXTURE(JudgedByStandIn,
                  "a duel that both lost at one wave goes to the plane that held out, whose own flight to its loss "
                  "the judge followed, whichever settles first; a loss that was not flown leaves it to nobody") {
    struct Case {
        const char* what;
        /// Whether the judge followed the flight of the one that held out, and whether it settles first.
        bool flown;
        bool heldOutSettlesFirst;
        /// What the settlements give: the one that held out, then the other.
        int64_t heldOutGets;
        int64_t otherGets;
    };
    for (const Case& entry : {
             Case{"held out, settles first", true, true, 1750, 0},
             Case{"held out, settles second", true, false, 1750, 0},
             Case{"held out with a flight that the judge did not follow", false, true, 1000, 1000},
         }) {
        CAPTURE(entry.what);
        const int room = PaidRoom();
        Fly(room, 6'000, 3'000, 3'000);
        // b goes down at wave 2 and writes its loss; a, down two seconds later at the same wave, writes its own.
        Say(b, room, 2, 0, 0);
        Say(b, room, 2, 0, 2);
        server.now += 2'000;
        Say(a, room, 2, 0, 0);
        Say(a, room, 2, 0, 2);
        PlaneTcp::ReqPvpEndGet lost;
        lost.set_costtype(kCoin1000);
        const std::string flight = StandInJudge::FlightOf(PlaneTcp::PvpEndGet, lost, 8, false);
        const auto settleA = [&] { return Settle(a, kCoin1000, false, entry.flown ? flight : ""); };
        const auto settleB = [&] { return Settle(b, kCoin1000, false, flight); };
        int64_t aGot = 0;
        int64_t bGot = 0;
        if (entry.heldOutSettlesFirst) {
            aGot = settleA();
            bGot = settleB();
        } else {
            bGot = settleB();
            aGot = settleA();
        }
        CHECK(aGot == entry.heldOutGets);
        CHECK(bGot == entry.otherGets);
        // A stake already given back comes by no mail as well.
        backend::Database db(server.StoreFile());
        CHECK(std::ranges::none_of(backend::Mailbox(db, b.uuid).All(), [&](const Email& mail) {
            return mail.id() == "duel.stake." + std::to_string(room);
        }));
        Leave(a, room);
        Leave(b, room);
        a.TakePushes();
        b.TakePushes();
        aFlown = 0;
        // Two players duel for stakes three times a day at most.
        server.now += int64_t{24} * 3'600'000;
    }
}
