// A hostile player's forged reports, through the real server with a judge: each is paid what the flight of its
// record gave, which for a record that never flew is nothing. The stand-in judge's record is the verdict of the
// flight, so an honest flight is the honest report itself; what it is paid is what the same report booked on a
// server with no judge, within the battle's bounds.

#include <doctest/doctest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "backend/Backend.h"
#include "backend/DuelRig.h"
#include "backend/HomeRaider.h"
#include "backend/HttpCheat.h"
#include "backend/chat/ChatBroker.h"
#include "backend/judge/JudgedBattles.h"
#include "backend/ledger/Ledger.h"
#include "backend/world/HomeBases.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Activities.pb.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "protocol/tcp/battle/Endless.pb.h"
#include "protocol/tcp/homeland/Raids.pb.h"
#include "support/BrokerClient.h"
#include "support/client/GameJudge.h"
#include "support/client/HostileClient.h"
#include "support/client/StandInJudge.h"
#include "tables/Activity.h"

namespace {

using Message = google::protobuf::Message;

/// One mode's forgery: how the player gets into the battle, and its report, forged and as an honest flight gave it.
struct Forgery {
    const char* name;
    /// The battle that its report settles, as the server names it.
    std::string_view battle;
    std::function<void(HostileServer&, HostileClient&)> enter;
    uint32_t handler;
    std::function<std::unique_ptr<Message>(bool forged)> report;
    /// How long after the entry the report comes.
    int64_t afterMillis;
};

template <class Request>
std::function<void(HostileServer&, HostileClient&)> Enters(uint32_t handler, std::function<void(Request&)> fill,
                                                           uint32_t chapter) {
    return [=](HostileServer& server, HostileClient& player) {
        server.EditRecord(player.uuid, [&](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(chapter); });
        server.Fund(player.uuid, [](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eDiamond, 0, 500); });
        Request entry;
        fill(entry);
        REQUIRE_FALSE(player.Ask(handler, entry, player.uuid)->Refused());
    };
}

PlaneTcp::ReqEndlessModeOverAboutData EndlessRun(bool forged) {
    PlaneTcp::ReqEndlessModeOverAboutData report;
    report.set_wave(forged ? 20 : 3);
    report.set_coincount(forged ? 2'000'000'000 : 120);
    report.set_monsterkillcount(forged ? 100'000 : 30);
    return report;
}

PlaneTcp::ReqActivityLevelOverAboutData ActivityBattle(int activity, bool forged) {
    PlaneTcp::ReqActivityLevelOverAboutData report;
    report.set_activityindex(activity);
    report.set_coincount(forged ? 2'000'000'000 : 150);
    report.set_passwavecount(forged ? 99 : 1);
    report.set_monsterkillcount(forged ? 100'000 : 40);
    return report;
}

/// An activity's battle, entered for gems by a player who has come far enough for every activity; a level of the
/// forbidden zone names its row as well.
std::function<void(HostileServer&, HostileClient&)> EntersActivity(int activity, int level = -1) {
    return Enters<PlaneTcp::ReqEnterActivityLevelNew>(
        PlaneTcp::EnterActivityLevelNew,
        [activity, level](auto& entry) {
            entry.set_activityindex(activity);
            entry.set_activityexindex(level);
            entry.set_usediamond(true);
        },
        9);
}

Forgery ActivityForgery(const char* name, int activity, int64_t afterMillis) {
    return {name,
            backend::judged::kActivity,
            EntersActivity(activity),
            PlaneTcp::ActivityLevelOverAboutData,
            [activity](bool forged) {
                return std::make_unique<PlaneTcp::ReqActivityLevelOverAboutData>(ActivityBattle(activity, forged));
            },
            afterMillis};
}

PlaneTcp::ReqIllegalZoneModeOverAboutData ZoneLevel(bool forged) {
    PlaneTcp::ReqIllegalZoneModeOverAboutData report;
    report.set_index(tables::Activity::row::Zone1);
    report.set_coincount(forged ? 2'000'000'000 : 150);
    report.set_monsterkillcount(forged ? 100'000 : 40);
    return report;
}

const std::vector<Forgery>& Forgeries() {
    static const std::vector<Forgery> forgeries = {
        {"an endless run of 20 waves at 60.5 s", backend::judged::kEndless,
         Enters<PlaneTcp::ReqEndlessEnterNew>(
             PlaneTcp::EndlessEnterNew, [](auto& entry) { entry.set_usediamond(true); }, 5),
         PlaneTcp::EndlessModeOverAboutData,
         [](bool forged) { return std::make_unique<PlaneTcp::ReqEndlessModeOverAboutData>(EndlessRun(forged)); },
         60'500},
        ActivityForgery("the gold raid on one long wave within a second", tables::Activity::row::Annihilation, 900),
        ActivityForgery("the supply chase on one long wave within a second", tables::Activity::row::Chase, 900),
        {"the forbidden zone's first level on one long wave within a second", backend::judged::kActivity,
         EntersActivity(tables::Activity::row::Zone1, tables::Activity::row::Zone1),
         PlaneTcp::IllegalZoneModeOverAboutData,
         [](bool forged) { return std::make_unique<PlaneTcp::ReqIllegalZoneModeOverAboutData>(ZoneLevel(forged)); },
         900},
        ActivityForgery("the boss rush at 15.5 s", tables::Activity::row::BossRush, 15'500),
        {"a proving-ground level at 600 gold a wave, in no time", backend::judged::kProvingGround,
         Enters<PlaneTcp::ReqEnterTrialFieldLevel>(
             PlaneTcp::EnterTrialFieldLevel, [](auto& entry) { entry.set_curlevel(0); }, 7),
         PlaneTcp::SetTrialFieldTallScore,
         [](bool forged) {
             auto report = std::make_unique<PlaneTcp::ReqSetTrialFieldTallScore>();
             report->set_curlevel(0);
             report->set_curscore(forged ? 2'000'000'000 : 100);
             report->set_ispass(true);
             report->set_coincount(forged ? 3'000 : 149);
             return report;
         },
         40'000},
    };
    return forgeries;
}

/// What the player holds more after the report than before it: its gold, and the lines of every holding that grew.
struct Paid {
    int64_t gold = 0;
    std::vector<std::string> grown;
};

Paid Report(const Forgery& forgery, const std::shared_ptr<backend::BattleJudge>& judge, bool forged,
            const std::string& record) {
    HostileServer server([judge](backend::BackendOptions& options) { options.judge = judge; });
    HostileClient player(server);
    player.LogIn();
    forgery.enter(server, player);
    server.now += forgery.afterMillis;
    const StoreHoldings before = player.Holdings();
    std::unique_ptr<Message> report = forgery.report(forged);
    const google::protobuf::FieldDescriptor* field = report->GetDescriptor()->FindFieldByName("battleRecord");
    REQUIRE(field);
    report->GetReflection()->SetString(report.get(), field, record);
    const auto reply = player.Ask(forgery.handler, *report, player.uuid);
    REQUIRE(reply);
    CHECK_FALSE(reply->Refused());
    const StoreHoldings after = player.Holdings();
    return {after.Gold() - before.Gold(), after.GrownSince(before)};
}

}  // namespace

TEST_CASE("a forged report of any mode is paid what its recorded flight gave, and a record that never flew nothing") {
    for (const Forgery& forgery : Forgeries()) {
        CAPTURE(forgery.name);
        const Paid honest = Report(forgery, nullptr, false, {});
        CHECK(honest.gold > 0);
        const auto judge = std::make_shared<StandInJudge>();
        const Paid never = Report(forgery, judge, true, {});
        CHECK(never.gold == 0);
        CHECK(never.grown.empty());
        const std::string flight =
            StandInJudge::FlightOf(forgery.handler, *forgery.report(false), forgery.afterMillis / 1000.0 - 0.5);
        const Paid flown = Report(forgery, judge, true, flight);
        CHECK(flown.gold == honest.gold);
        CHECK(flown.grown == honest.grown);
        // The game's judge, for the battles that it flies, pays the record that never flew nothing too.
        const std::shared_ptr<backend::BattleJudge> real = GameJudge();
        if (real && real->Flies(forgery.battle)) {
            const Paid paid = Report(forgery, real, true, {});
            CHECK(paid.gold == 0);
            CHECK(paid.grown.empty());
        }
    }
}

TEST_CASE("the forbidden zone's board takes what the flights of its levels scored, never the client's figure") {
    const auto judge = std::make_shared<StandInJudge>();
    HostileServer server([judge](backend::BackendOptions& options) { options.judge = judge; });
    HttpCheat cheat(server);
    server.EditRecord(cheat.uuid, [](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(9); });
    const auto fly = [&](std::string record) {
        PlaneTcp::ReqEnterActivityLevelNew entry;
        entry.set_activityindex(tables::Activity::row::Zone1);
        entry.set_activityexindex(tables::Activity::row::Zone1);
        REQUIRE_FALSE(cheat.Ask(PlaneTcp::EnterActivityLevelNew, entry, cheat.uuid)->Refused());
        server.now += 60'000;
        PlaneTcp::ReqIllegalZoneModeOverAboutData report = ZoneLevel(true);
        report.set_battlerecord(std::move(record));
        REQUIRE_FALSE(cheat.Ask(PlaneTcp::IllegalZoneModeOverAboutData, report, cheat.uuid)->Refused());
    };
    const auto flight = [](int64_t score) {
        return StandInJudge::FlightOf(PlaneTcp::IllegalZoneModeOverAboutData, ZoneLevel(false), 59, true, score);
    };
    // A level that never flew scores nothing, however high the client writes.
    fly({});
    CHECK(cheat.Score("Rank_SetRankFromHttp", "illegal_zone", 82'395'200) == 0);
    CHECK(cheat.Kept(server, "illegal_zone") == 0);
    // A flight scores what it scored; a lower one later leaves the best as it was.
    fly(flight(2'440));
    CHECK(cheat.Score("Rank_SetRankFromHttp", "illegal_zone", 82'395'200) == 0);
    CHECK(cheat.Kept(server, "illegal_zone") == 2'440);
    fly(flight(1'000));
    CHECK(cheat.Score("Rank_SetRankFromHttp", "illegal_zone", 82'395'200) == 0);
    CHECK(cheat.Kept(server, "illegal_zone") == 2'440);
}

namespace {

struct Raider : HomeRaider {
    using HomeRaider::HomeRaider;

    int64_t Opened(const std::string& target) {
        PlaneTcp::ReqHomelandInvade invade;
        invade.set_tplayer(target);
        return Get<PlaneTcp::RespHomelandInvade>(PlaneTcp::HomelandInvade, std::move(invade)).invadetimestamp();
    }
    PlaneTcp::ReqVerifyInvadeResult Report(const std::string& target, int64_t started, int beaten) {
        PlaneTcp::ReqVerifyInvadeResult report;
        report.set_tplayer(target);
        report.set_invadetimestamp(started);
        report.set_beated(beaten);
        report.set_isdefeated(beaten == 3);
        for (int deck = 0; deck < 3; ++deck) report.add_defeatarray(deck < beaten);
        return report;
    }
};

}  // namespace

TEST_CASE("a raid that never flew takes nothing from its victim, and one flown takes what its flight beat") {
    for (const bool flown : {false, true}) {
        CAPTURE(flown);
        auto judge = std::make_shared<StandInJudge>();
        HostileServer server([judge](backend::BackendOptions& options) { options.judge = judge; });
        Raider raider{server, "one"};
        Raider victim{server, "two"};
        raider.SetBase(900);
        victim.SetBase(900);
        raider.Offer(victim.uuid);
        const int64_t started = raider.Opened(victim.uuid);
        server.now += 28'500;
        PlaneTcp::ReqVerifyInvadeResult report = raider.Report(victim.uuid, started, 3);
        if (flown) {
            report.set_battlerecord(StandInJudge::FlightOf(PlaneTcp::VerifyInvadeResult,
                                                           raider.Report(victim.uuid, started, 1), 20, false));
        }
        raider.Get<PlaneTcp::RespVerifyInvadeResult>(PlaneTcp::VerifyInvadeResult, std::move(report));
        const int victimScore = victim.Base().rankscore();
        CHECK((victimScore < 900) == flown);
        CHECK((raider.Base().rankscore() > 900) == flown);
        // The judge flew it against the victim's decks as the store holds them.
        REQUIRE(judge->Battles().size() == 1);
        REQUIRE(judge->Battles().front().other_size() == 1);
        PlaneTcp::RespHomelandQueryPlayer decks;
        REQUIRE(decks.ParseFromString(judge->Battles().front().other(0).body()));
        CHECK(decks.rankscore() == 900);
    }
}

namespace {

/// The stand-in judge, made before the server that it judges for.
struct WithJudge {
    std::shared_ptr<StandInJudge> judge = std::make_shared<StandInJudge>();
};

/// Duels on a server with a judge.
struct JudgedDuel : WithJudge, Duel {
    JudgedDuel() : Duel([this](backend::BackendOptions& options) { options.judge = judge; }) {}

    /// The record of a flight of a duel that ended so.
    static std::string FlightOf(bool won, double seconds) {
        PlaneTcp::ReqPvpEndGet end;
        end.set_costtype(kCoin1000);
        end.set_iswin(won);
        return StandInJudge::FlightOf(PlaneTcp::PvpEndGet, end, seconds, won);
    }
};

}  // namespace

TEST_CASE_FIXTURE(JudgedDuel, "a win against the computer claimed with no battle pays nothing, and one flown pays") {
    auto chat = std::make_unique<BrokerClient>(server.Server().Broker()->Url(), "3017:" + c.uuid, "3017", c.ticket);
    REQUIRE(chat->Subscribe("3017:mCoin1000:1"));
    for (int duel = 0; duel < 3; ++duel) {
        Pay(c, kCoin1000);
        server.now += 33'500;
        CHECK(Settle(c, kCoin1000, true) == 0);
    }
    Pay(c, kCoin1000);
    server.now += 33'500;
    CHECK(Settle(c, kCoin1000, true, FlightOf(true, 33)) == 1750);
    // A flight that lost is a loss, whatever the report claims.
    Pay(c, kCoin1000);
    server.now += 33'500;
    CHECK(Settle(c, kCoin1000, true, FlightOf(false, 33)) == 0);
}

TEST_CASE_FIXTURE(JudgedDuel,
                  "a duel's forger, whose states climb a wave each 3 s, never wins against an honest rival") {
    // The forger a claims its win at 18.3 s, four waves ahead of b flying at the soonest pace, 5.7 s a wave. Its
    // record flew nothing; b's flight lost, or reached its end first. Either may settle first.
    struct Case {
        bool forgerFirst;
        bool honestReachedEnd;
    };
    for (const Case& each : {Case{true, false}, Case{false, false}, Case{true, true}, Case{false, true}}) {
        CAPTURE(each.forgerFirst);
        CAPTURE(each.honestReachedEnd);
        const StoreHoldings forgerBefore = a.Holdings();
        const int room = PaidRoom();
        Fly(room, 18'300, 3'000, 5'700);
        Say(a, room, static_cast<int>(aFlown / 3'000), 100, 1);
        const auto forger = [&] { return Settle(a, kCoin1000, true); };
        const auto honest = [&] {
            return Settle(b, kCoin1000, each.honestReachedEnd, FlightOf(each.honestReachedEnd, 18));
        };
        int64_t forgerPaid = 0;
        if (each.forgerFirst) {
            forgerPaid = forger();
            honest();
        } else {
            honest();
            forgerPaid = forger();
        }
        CHECK(forgerPaid <= 1000);
        CHECK(a.Holdings().Gold() <= forgerBefore.Gold());
        LeaveRoom(room);
    }
}
