// The server pays a battle what its own flight of it gave: each entry seeds the battle and keeps what the judge needs
// of it, and each report is flown again from its record before its settlement books the flight's figures, never the
// report's. The judge here is a stand-in whose record is the flight's verdict, so that a test says what an honest
// flight gave; the judge processes' pool is tried with small programs of the system's.

#include <doctest/doctest.h>

#include <chrono>
#include <future>

#include "backend/Backend.h"
#include "backend/judge/JudgePool.h"
#include "backend/ledger/Ledger.h"
#include "protocol/Envelope.h"
#include "protocol/tcp/Envelopes.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "support/LogWatch.h"
#include "support/client/HostileClient.h"
#include "support/client/StandInJudge.h"

namespace {

using namespace std::chrono_literals;
using Verdict = ::Judge::Verdict;

std::function<void(backend::BackendOptions&)> JudgedBy(std::shared_ptr<StandInJudge> judge) {
    return [judge](backend::BackendOptions& options) { options.judge = judge; };
}

PlaneTcp::RespNormalLevelEnterNew EnterStage(HostileClient& player, int level) {
    PlaneTcp::ReqNormalLevelEnterNew entry;
    entry.set_level(level);
    return player.Get<PlaneTcp::RespNormalLevelEnterNew>(PlaneTcp::NormalLevelEnterNew, std::move(entry));
}

/// The forger's report of the first stage: every wave, two billion coins and kills.
PlaneTcp::ReqNormalLevelOverAboutData ForgedStage() {
    PlaneTcp::ReqNormalLevelOverAboutData report;
    report.set_level(1);
    report.set_coincount(2'000'000'000);
    report.set_monsterkillcount(2'000'000'000);
    report.set_passwavecount(10);
    return report;
}

/// What an honest flight of the first stage gave: every wave, 350 coins, 60 kills.
PlaneTcp::ReqNormalLevelOverAboutData HonestStage() {
    PlaneTcp::ReqNormalLevelOverAboutData report;
    report.set_level(1);
    report.set_coincount(350);
    report.set_monsterkillcount(60);
    report.set_passwavecount(10);
    return report;
}

}  // namespace

TEST_CASE(
    "a campaign battle is paid what the server's flight of it gave, and a report that was not flown, or that the "
    "judge could not follow or failed to fly, nothing") {
    // The forged report of the first stage, 30.5 s after its entry, carries each kind of record.
    struct Case {
        const char* name;
        std::string record;
        StandInJudge::Pace pace = StandInJudge::Pace::eAtOnce;
        bool paid = false;
    };
    const std::string honest =
        StandInJudge::FlightOf(PlaneTcp::NormalLevelOverAboutData, HonestStage(), /*seconds=*/29);
    const std::string tooLong = StandInJudge::FlightOf(PlaneTcp::NormalLevelOverAboutData, HonestStage(), 31);
    for (const Case& each :
         {Case{"flown", honest, StandInJudge::Pace::eAtOnce, true}, Case{"no record", {}},
          Case{"a record that does not read", "\x01\x02garbage"}, Case{"flown longer than since the entry", tooLong},
          Case{"a judge that failed", honest, StandInJudge::Pace::eFailing},
          Case{"flown, answered later", honest, StandInJudge::Pace::eLater, true}}) {
        CAPTURE(each.name);
        auto judge = std::make_shared<StandInJudge>(each.pace);
        HostileServer server(JudgedBy(judge));
        HostileClient cheat(server);
        cheat.LogIn();
        const StoreHoldings before = cheat.Holdings();
        const uint64_t seed = EnterStage(cheat, 1).battleseed();
        CHECK(seed != 0);
        server.now += 30'500;
        PlaneTcp::ReqNormalLevelOverAboutData report = ForgedStage();
        report.set_battlerecord(each.record);
        std::optional<ExpectedError> failure;
        if (each.pace == StandInJudge::Pace::eFailing) failure.emplace("The battle judge failed");
        const auto reply =
            cheat.Get<PlaneTcp::RespNormalLevelOverAboutData>(PlaneTcp::NormalLevelOverAboutData, std::move(report));
        const StoreHoldings after = cheat.Holdings();
        const int64_t gold = after.Gold() - before.Gold();
        // The reply names what the server paid, which the game shows and keeps.
        CHECK(gold == reply.coincount() + reply.exchangecoincount());
        CHECK(after.record.killcount() < 1000);
        CHECK(reply.coincount() == (each.paid ? 350 : 0));
        CHECK((after.record.stage().chapter() == 1) == each.paid);
        CHECK((after.record.killcount() >= 60) == each.paid);

        // The judge was given the battle as the server held it: the entry, with its seed, the player as login gives
        // it, the report and the time on the server's clock.
        REQUIRE(judge->Battles().size() == 1);
        const ::Judge::BattleCase battle = judge->Battles().front();
        CHECK(battle.seed() == seed);
        CHECK(battle.entryrequest().type() == PlaneTcp::NormalLevelEnterNew);
        PlaneTcp::RespNormalLevelEnterNew entered;
        REQUIRE(entered.ParseFromString(battle.entryreply().body()));
        CHECK(entered.battleseed() == seed);
        REQUIRE(battle.player_size() == 3);
        PlaneTcp::RespLoginStepTwo login;
        REQUIRE(login.ParseFromString(battle.player(1).body()));
        CHECK(login.person().stage().chapter() == 0);
        CHECK(battle.report().type() == PlaneTcp::NormalLevelOverAboutData);
        CHECK(battle.record() == each.record);
        CHECK(battle.millissinceentry() == 30'500);
    }
}

TEST_CASE("a judged settlement comes again as the first, and a battle's seed is its own") {
    auto judge = std::make_shared<StandInJudge>();
    HostileServer server(JudgedBy(judge));
    HostileClient player(server);
    player.LogIn();
    const uint64_t first = EnterStage(player, 1).battleseed();
    // Entered again before its report, as the menu's resume offer does, it is the same battle with the same seed.
    CHECK(EnterStage(player, 1).battleseed() == first);
    // A revive in the battle goes to the judge with the battle, and the server's answer to it.
    server.Fund(player.uuid, [](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eDiamond, 0, 30); });
    PlaneTcp::ReqBattleRevive revive;
    revive.set_usetype(2);
    player.Get<PlaneTcp::RespBattleRevive>(PlaneTcp::BattleRevive, std::move(revive));
    server.now += 30'000;
    PlaneTcp::ReqNormalLevelOverAboutData report = HonestStage();
    report.set_battlerecord(StandInJudge::FlightOf(PlaneTcp::NormalLevelOverAboutData, HonestStage(), 29));
    const StoreHoldings before = player.Holdings();
    PlaneTcp::ReqNormalLevelOverAboutData again = report;
    const auto paid =
        player.Get<PlaneTcp::RespNormalLevelOverAboutData>(PlaneTcp::NormalLevelOverAboutData, std::move(report));
    const int64_t gold = player.Holdings().Gold();
    const auto repeated =
        player.Get<PlaneTcp::RespNormalLevelOverAboutData>(PlaneTcp::NormalLevelOverAboutData, std::move(again));
    CHECK(repeated.coincount() == paid.coincount());
    CHECK(player.Holdings().Gold() == gold);
    CHECK(gold > before.Gold());
    REQUIRE(judge->Battles().size() == 1);
    const ::Judge::BattleCase battle = judge->Battles().front();
    REQUIRE(battle.served_size() == 2);
    CHECK(battle.served(0).type() == PlaneTcp::BattleRevive);
    PlaneTcp::RespBattleRevive answered;
    REQUIRE(answered.ParseFromString(battle.served(1).body()));
    CHECK(answered.reduce().diamond() == 30);
    // The next battle draws a seed of its own.
    CHECK(EnterStage(player, 1).battleseed() != first);
}

TEST_CASE(
    "while a battle is flown the game server serves every other link, and the settling link's replies keep "
    "their order") {
    auto judge = std::make_shared<StandInJudge>(StandInJudge::Pace::eLater, 600ms);
    HostileServer server(JudgedBy(judge));
    HostileClient settling(server, "settling-device");
    settling.LogIn();
    HostileClient other(server, "other-device");
    other.LogIn();
    EnterStage(settling, 1);
    server.now += 30'000;

    PlaneTcp::ReqNormalLevelOverAboutData report = HonestStage();
    report.set_battlerecord(StandInJudge::FlightOf(PlaneTcp::NormalLevelOverAboutData, HonestStage(), 29));
    PlaneTcp::ReqBase envelope;
    envelope.set_uuid(settling.uuid);
    QN::Core::SetEnvelope(report, envelope);
    PlaneTcp::ReqLoginStepTri after;
    QN::Core::SetEnvelope(after, envelope);
    const auto started = std::chrono::steady_clock::now();
    settling.SendRaw(settling.RequestFrame(PlaneTcp::NormalLevelOverAboutData, report.SerializeAsString()) +
                     settling.RequestFrame(PlaneTcp::LoginStepTri, after.SerializeAsString()));
    // Another player is answered while the battle is flown.
    EnterStage(other, 1);
    CHECK(std::chrono::steady_clock::now() - started < 500ms);

    const auto settled = settling.NextReply();
    REQUIRE(settled);
    CHECK(settled->header.handler() == PlaneTcp::NormalLevelOverAboutData);
    CHECK_FALSE(settled->Refused());
    CHECK(std::chrono::steady_clock::now() - started >= 600ms);
    const auto next = settling.NextReply();
    REQUIRE(next);
    CHECK(next->header.handler() == PlaneTcp::LoginStepTri);
    CHECK(server.Record(settling.uuid).stage().chapter() == 1);
}

TEST_CASE("the judge's pool replaces a process that fails, and gives that battle the failed verdict") {
    // `cat` sends each battle back as it came, which reads as a verdict: a battle's entry request as the verdict's
    // report, its record as the reason. A program that ends at once, one that never answers and one that is not
    // there each fail their battle, and the pool flies the next one still.
    ::Judge::BattleCase battle;
    battle.mutable_entryrequest()->set_type(PlaneTcp::NormalLevelOverAboutData);
    battle.mutable_entryrequest()->set_body("the flight's report");
    battle.set_record("flown");
    const auto fly = [&](backend::BattleJudge& judge) {
        std::promise<Verdict> verdict;
        judge.Fly(battle, [&](Verdict given) { verdict.set_value(std::move(given)); });
        return verdict.get_future().get();
    };
    {
        backend::JudgePool echo({.program = "/bin/cat", .size = 2});
        for (int round = 0; round < 3; ++round) {
            const Verdict verdict = fly(echo);
            CHECK(verdict.outcome() == Verdict::FLOWN);
            CHECK(verdict.report().body() == "the flight's report");
            CHECK(verdict.reason() == "flown");
        }
    }
    struct Case {
        const char* program;
        std::vector<std::string> arguments;
    };
    for (const Case& each : {Case{"/bin/true", {}}, Case{"/bin/sleep", {"60"}}, Case{"/nonexistent/judge", {}}}) {
        CAPTURE(each.program);
        backend::JudgePool failing(
            {.program = each.program, .arguments = each.arguments, .size = 1, .patience = 300ms});
        const auto started = std::chrono::steady_clock::now();
        for (int round = 0; round < 2; ++round) CHECK(fly(failing).outcome() == Verdict::FAILED);
        CHECK(std::chrono::steady_clock::now() - started < 5s);
    }
    // Two processes fly two battles at once.
    backend::JudgePool stuck({.program = "/bin/sleep", .arguments = {"60"}, .size = 2, .patience = 500ms});
    const auto started = std::chrono::steady_clock::now();
    std::promise<Verdict> first;
    std::promise<Verdict> second;
    stuck.Fly(battle, [&](Verdict given) { first.set_value(std::move(given)); });
    stuck.Fly(battle, [&](Verdict given) { second.set_value(std::move(given)); });
    CHECK(first.get_future().get().outcome() == Verdict::FAILED);
    CHECK(second.get_future().get().outcome() == Verdict::FAILED);
    CHECK(std::chrono::steady_clock::now() - started < 900ms);
}
