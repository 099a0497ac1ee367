// The ball game's score and an expedition's fight, forged as a hostile player would, through the real server with a
// judge: each is paid what the flight of its record gave, and a record that never flew nothing. The stand-in judge's
// record is the flight's verdict; the game's own judge, which flies these battles, pays the record that never flew
// nothing too.

#include <doctest/doctest.h>

#include <memory>

#include "backend/Backend.h"
#include "backend/judge/JudgedBattles.h"
#include "backend/ledger/Ledger.h"
#include "protocol/common/BattlePasses.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Activities.pb.h"
#include "protocol/tcp/battle/Expedition.pb.h"
#include "protocol/tcp/battle/HitBall.pb.h"
#include "support/client/GameJudge.h"
#include "support/client/HostileClient.h"
#include "support/client/StandInJudge.h"

namespace {

using backend::Holding;

/// The ball game's row of the activities.
constexpr int kBallActivity = 15;
constexpr int kForged = 2'000'000'000;

/// A player far enough for the events hub's games and the expedition, with gems and a second plane, on a server with
/// that judge.
struct Arena {
    explicit Arena(std::shared_ptr<backend::BattleJudge> judge)
        : server([judge](backend::BackendOptions& options) { options.judge = judge; }), player(server) {
        player.LogIn();
        server.EditRecord(player.uuid, [](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(10); });
        server.Fund(player.uuid, [](backend::Ledger& ledger) {
            ledger.Grant(Holding::eDiamond, 0, 500);
            ledger.SetLevel(Holding::ePlane, 1, 1);
        });
    }

    HostileServer server;
    HostileClient player;
};

template <class Request>
Request WithRecord(Request request, const std::string& record) {
    request.set_battlerecord(record);
    return request;
}

/// The score that a ball game started a second ago and reported at once adds to the pass, and the gold of its coins'
/// report.
struct BallPaid {
    int64_t score = 0;
    int64_t gold = 0;
};

PlaneTcp::ReqEndHitBallGame Score(int score) {
    PlaneTcp::ReqEndHitBallGame report;
    report.set_addscore(score);
    return report;
}

PlaneTcp::ReqActivityLevelOverAboutData Coins(int coins) {
    PlaneTcp::ReqActivityLevelOverAboutData report;
    report.set_activityindex(kBallActivity);
    report.set_coincount(coins);
    report.set_passwavecount(coins > 1000 ? 5 : 1);
    return report;
}

BallPaid PlayBall(const std::shared_ptr<backend::BattleJudge>& judge, const std::string& scoreRecord,
                  const std::string& coinsRecord) {
    Arena arena(judge);
    PlaneTcp::ReqStartHitBallGame start;
    start.set_playplaneid(1);
    start.set_isstartgame(true);
    const auto started = arena.player.Get<PlaneTcp::RespStartHitBallGame>(PlaneTcp::StartHitBallGame, std::move(start));
    CHECK(started.battleseed() != 0);
    arena.server.now += 1'000;
    const int64_t gold = arena.player.Holdings().Gold();
    arena.player.Get<PlaneTcp::RespActivityLevelOverAboutData>(PlaneTcp::ActivityLevelOverAboutData,
                                                               WithRecord(Coins(kForged), coinsRecord));
    const auto scored = arena.player.Get<PlaneTcp::RespEndHitBallGame>(PlaneTcp::EndHitBallGame,
                                                                       WithRecord(Score(kForged), scoreRecord));
    return {.score = scored.hitballdata().mainscore_() - started.hitballdata().mainscore_(),
            .gold = arena.player.Holdings().Gold() - gold};
}

/// The gold of an expedition's fight entered on an easy cell and reported won within a second.
int64_t FightOnExpedition(const std::shared_ptr<backend::BattleJudge>& judge, const std::string& record) {
    Arena arena(judge);
    PlaneTcp::ReqExpeditionEnter enter;
    enter.set_activityindex(8);
    enter.set_mode(0);
    enter.set_diffculty("E");
    const auto entered = arena.player.Get<PlaneTcp::RespExpeditionEnter>(PlaneTcp::ExpeditionEnter, std::move(enter));
    CHECK(entered.battleseed() != 0);
    arena.server.now += 900;
    const int64_t gold = arena.player.Holdings().Gold();
    PlaneTcp::ReqExpeditionModeOverAboutData report;
    report.set_mode(1);
    report.set_diffculty("E");
    report.set_coincount(kForged);
    report.set_monsterkillcount(kForged);
    report.set_battlerecord(record);
    arena.player.Get<PlaneTcp::RespExpeditionModeOverAboutData>(PlaneTcp::ExpeditionModeOverAboutData,
                                                                std::move(report));
    return arena.player.Holdings().Gold() - gold;
}

PlaneTcp::ReqExpeditionModeOverAboutData WonFight(int coins) {
    PlaneTcp::ReqExpeditionModeOverAboutData report;
    report.set_mode(1);
    report.set_diffculty("E");
    report.set_coincount(coins);
    report.set_monsterkillcount(3);
    return report;
}

}  // namespace

TEST_CASE("a ball game's score sent in the second of its start counts what its flight scored, and no record nothing") {
    const auto standIn = std::make_shared<StandInJudge>();
    const BallPaid never = PlayBall(standIn, {}, {});
    CHECK(never.score == 0);
    CHECK(never.gold == 0);
    const BallPaid flown = PlayBall(standIn, StandInJudge::FlightOf(PlaneTcp::EndHitBallGame, Score(250), 0.5),
                                    StandInJudge::FlightOf(PlaneTcp::ActivityLevelOverAboutData, Coins(6), 0.5));
    CHECK(flown.score == 250);
    CHECK(flown.gold == 6);
    const std::shared_ptr<backend::BattleJudge> game = GameJudge();
    REQUIRE(game);
    REQUIRE(game->Flies(backend::judged::kBallGame));
    const BallPaid real = PlayBall(game, {}, {});
    CHECK(real.score == 0);
    CHECK(real.gold == 0);
}

TEST_CASE("an expedition's fight reported won with no battle pays nothing, and one flown pays its flight's gold") {
    const auto standIn = std::make_shared<StandInJudge>();
    CHECK(FightOnExpedition(standIn, {}) == 0);
    CHECK(FightOnExpedition(standIn,
                            StandInJudge::FlightOf(PlaneTcp::ExpeditionModeOverAboutData, WonFight(42), 0.8)) == 42);
    const std::shared_ptr<backend::BattleJudge> game = GameJudge();
    REQUIRE(game);
    REQUIRE(game->Flies(backend::judged::kExpedition));
    CHECK(FightOnExpedition(game, {}) == 0);
}

TEST_CASE(
    "three proving-ground levels at 600 gold a wave, each reported in the same second as its entry, pay nothing") {
    const std::shared_ptr<backend::BattleJudge> game = GameJudge();
    REQUIRE(game);
    REQUIRE(game->Flies(backend::judged::kProvingGround));
    Arena arena(game);
    const StoreHoldings before = arena.player.Holdings();
    for (int level = 0; level < 3; ++level) {
        CAPTURE(level);
        PlaneTcp::ReqEnterTrialFieldLevel enter;
        enter.set_curlevel(0);
        const auto entered =
            arena.player.Get<PlaneTcp::RespEnterTrialFieldLevel>(PlaneTcp::EnterTrialFieldLevel, std::move(enter));
        CHECK(entered.battleseed() != 0);
        arena.server.now += 300;
        PlaneTcp::ReqSetTrialFieldTallScore report;
        report.set_curlevel(0);
        // Each a report of its own, and not the last one sent again.
        report.set_curscore(kForged - level);
        report.set_ispass(true);
        report.set_coincount(3'000);
        const auto scored =
            arena.player.Get<PlaneTcp::RespSetTrialFieldTallScore>(PlaneTcp::SetTrialFieldTallScore, std::move(report));
        CHECK(scored.tfdata().currentpasstalllevelnum() == 0);
    }
    const StoreHoldings after = arena.player.Holdings();
    CHECK(after.Gold() == before.Gold());
    CHECK(after.GrownSince(before).empty());
    // The entries were paid all the same.
    CHECK(after.Gems() == before.Gems() - 150);
}
