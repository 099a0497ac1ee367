// The activities flown by the pilot in the game, and flown again by the judge from their cases alone.

#include <doctest/doctest.h>

#include "app/LocalServer.h"
#include "backend/core/Handlers.h"
#include "backend/judge/JudgedBattles.h"
#include "backend/store/Database.h"
#include "game/modes/IllegalZone.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/LogWatch.h"
#include "support/client/BattleCases.h"
#include "support/client/GameJudge.h"
#include "support/client/LedgerCheck.h"
#include "support/client/ServerStore.h"
#include "support/journey/FirstWeek.h"
#include "support/journey/Playthrough.h"
#include "whole/ui/hangar/InHangar.h"

using Verdict = Judge::Verdict;
using namespace playthrough;

namespace {

/// An activity from its tile on the daily activities' page, and the controls that start its battle.
struct Flight {
    const char* tile;
    const char* window;
    std::vector<std::string_view> start;
    /// Dodging and aiming, or else careless: the world boss's battle lasts as long as its planes.
    bool byTouch = true;
};

const Flight kFlights[] = {
    {"ActivityMap_Destroy", "UI_Activity_Ready", {"UI_Activity_Ready/Btn_Activity_Start"}},
    {"ActivityMap_Chase", "UI_Activity_Ready", {"UI_Activity_Ready/Btn_Activity_Start"}},
    {"ActivityMap_BossRush", "UI_Activity_Ready", {"UI_Activity_Ready/Btn_Activity_Start"}},
    {"ActivityMap_IllegalZone",
     "UI_IllegalZone_Main",
     {"UI_IllegalZone_Main/Level_1", "UI_IllegalZone_Ready/Btn_Activity_Start"}},
    {"ActivityMap_WorldBoss", "UI_WorldBoss", {"UI_WorldBoss/Btn_StartGame"}, false},
};

/// A player far enough into the campaign for every activity, with the week's activities running, in the menu; with a
/// judge, the game's own server flies each battle again before it pays it, answering in the frame that asked.
struct Veteran : InHangar {
    explicit Veteran(std::shared_ptr<backend::BattleJudge> judge = nullptr) {
        InHangar::ReachStage(12);
        InHangar::GiveGems(2000);
        game.AfterEachLaunch([judge] {
            backend::Backend& server = Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server();
            if (judge) server.SetJudge(judge, true);
            for (const char* event : {"IllegalZone", "Chase", "WorldBoss", "BossRush", "Annihilation"})
                server.StartEventNow(event);
        });
        game.RunSeconds(1);
        game.Relaunch();
        REQUIRE(
            game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu" && *OperationFrame::IsLogin; }, 60));
    }
};

void Fly(Journey& game, const Flight& flight) {
    CAPTURE(flight.tile);
    REQUIRE(first_week::EnterActivity(game, flight.tile, flight.window, {}));
    for (const std::string_view step : flight.start) {
        REQUIRE(game.RunUntil([&] { return IsReachable(step); }, 30));
        game.Tap(step);
        game.RunSeconds(1);
    }
    const std::string shot = fmt::format("Judged_{}", flight.tile);
    if (flight.byTouch) {
        FlyBattleByTouchToItsEnd(game, shot);
    } else {
        FlyBattleToItsEnd(game, shot, false);
    }
}

/// Forges the figures of each activity's report on its way to its handler, as a hostile client would send them with
/// the record of the flight that it flew: the judge flies that record whatever the figures say. Keeps what each report
/// told, honestly, and what its settlement paid.
class Forger {
public:
    Forger() {
        for (const uint32_t handler : {PlaneTcp::ActivityLevelOverAboutData, PlaneTcp::IllegalZoneModeOverAboutData}) {
            const backend::HandlerEntry* served = backend::Handlers::Find(handler);
            REQUIRE(served);
            mOverrides_.push_back(std::make_unique<backend::HandlerOverride>(
                handler, [this, run = served->run](backend::Call& call) { return Forged(call, run); },
                served->options));
        }
    }

    std::vector<int64_t> told;
    std::vector<int64_t> paid;

private:
    static void Set(google::protobuf::Message& message, const char* name, int32_t value) {
        if (const auto* field = message.GetDescriptor()->FindFieldByName(name))
            message.GetReflection()->SetInt32(&message, field, value);
    }
    static int64_t Get(const google::protobuf::Message& message, const char* name) {
        const auto* field = message.GetDescriptor()->FindFieldByName(name);
        return field ? message.GetReflection()->GetInt32(message, field) : -1;
    }

    std::unique_ptr<google::protobuf::Message> Forged(backend::Call& call, const backend::HandlerFunction& run) {
        std::unique_ptr<google::protobuf::Message> forged(call.request.New());
        forged->CopyFrom(call.request);
        Set(*forged, "coinCount", 2'000'000'000);
        Set(*forged, "monsterKillCount", 100'000);
        Set(*forged, "bossKillCount", 1'000);
        Set(*forged, "passWaveCount", 99);
        backend::Call asked = call.WithRequest(*forged);
        std::unique_ptr<google::protobuf::Message> reply = run(asked);
        told.push_back(Get(call.request, "coinCount"));
        paid.push_back(Get(*reply, "coinCount"));
        return reply;
    }

    std::vector<std::unique_ptr<backend::HandlerOverride>> mOverrides_;
};

}  // namespace

// In this order the zone's level comes after battles that ran the game's clock on: it flies again only from the game
// time at which it began.
TEST_CASE("each activity flown by the pilot flies again from its case alone to the very same report") {
    BattleCases cases(3000, {PlaneTcp::EnterActivityLevelNew},
                      {PlaneTcp::ActivityLevelOverAboutData, PlaneTcp::IllegalZoneModeOverAboutData});
    Veteran veteran;
    std::vector<int> zoneBest;
    for (const Flight& flight : kFlights) {
        Fly(veteran.game, flight);
        if (std::string_view(flight.tile) == "ActivityMap_IllegalZone")
            zoneBest = Manager<IllegalZone>().mIllegalZoneMaxStagePointList_;
    }
    // Another scroll map than the zone's, as the gold raid, keeps no best of the zone's levels.
    CHECK(Manager<IllegalZone>().mIllegalZoneMaxStagePointList_ == zoneBest);
    const std::vector<Judge::BattleCase> battles = cases.All();
    REQUIRE(battles.size() == std::size(kFlights));
    const std::vector<Verdict> verdicts = RunJudge(battles);
    REQUIRE(verdicts.size() == battles.size());
    for (size_t i = 0; i < battles.size(); ++i) {
        const std::string_view tile = kFlights[i].tile;
        CAPTURE(std::string(tile));
        CAPTURE(verdicts[i].reason());
        REQUIRE(verdicts[i].outcome() == Verdict::FLOWN);
        CHECK(FiguresOf(verdicts[i].report()) == FiguresOf(battles[i].report()));
        CHECK(verdicts[i].flownframes() > 60);
        // The zone's level scores on its board what the game's settlement counted; no other battle scores so.
        if (tile == "ActivityMap_IllegalZone") {
            REQUIRE(zoneBest.size() == 1);
            CHECK(verdicts[i].boardscore() == zoneBest.front());
        } else {
            CHECK(verdicts[i].boardscore() == 0);
        }
        MESSAGE(tile, ": ", verdicts[i].flownframes(), " frames; ", FiguresOf(battles[i].report()));
    }
}

TEST_CASE("each activity flown on a server that judges it pays what its flight gave, whatever its report's figures") {
    const std::shared_ptr<backend::BattleJudge> judge = GameJudge();
    REQUIRE(judge);
    REQUIRE(judge->Flies(backend::judged::kActivity));
    const LogWatch unfollowed("was not flown");
    Forger forger;
    Veteran veteran(judge);
    int zoneScore = 0;
    for (const Flight& flight : kFlights) {
        Fly(veteran.game, flight);
        if (std::string_view(flight.tile) == "ActivityMap_IllegalZone")
            zoneScore = Manager<IllegalZone>().mIllegalZoneMaxStagePointList_.at(0);
    }
    CHECK(unfollowed.Count() == 0);
    REQUIRE(forger.paid.size() == std::size(kFlights));
    // The world boss pays its own coins, on the damage that its flight dealt.
    for (size_t i = 0; i < forger.paid.size(); ++i) {
        CAPTURE(std::string(kFlights[i].tile));
        if (std::string_view(kFlights[i].tile) != "ActivityMap_WorldBoss") CHECK(forger.paid[i] == forger.told[i]);
    }
    CHECK(Join(CheckLedgerMirrorsGame(), "; ") == "");
    // The zone's board holds what the game wrote of the level, which is what the flight scored.
    backend::Database db(ServerStore());
    CHECK(zoneScore > 0);
    CHECK(db.QueryInt("SELECT score FROM rankings WHERE uid = ? AND board LIKE ?",
                      {BackEnd::UUID(), "%\"illegal_zone\"%"}) == zoneScore);
}
