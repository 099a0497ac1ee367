// Battles whose link to the server drops and comes back, flown by the pilot in the game and flown again by the judge:
// the lost link paused the battle, asked to connect again and held its requests back, and its record says when.

#include <doctest/doctest.h>

#include <algorithm>

#include "app/LocalServer.h"
#include "game/flow/CurrentBattle.h"
#include "game/record/BattleRecord.h"
#include "ops/OperationFrame.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/client/BattleCases.h"
#include "support/client/FlownAlike.h"
#include "support/journey/FirstWeek.h"
#include "support/journey/Playthrough.h"
#include "support/player/FaultyLink.h"
#include "ui/battle/hud/UI_InGame.h"
#include "whole/ui/hangar/InHangar.h"

using Verdict = Judge::Verdict;
using namespace playthrough;

namespace {

/// Longer than the game tries the link by itself before it asks the player, and pauses the battle.
constexpr double kOutageSeconds = 12;
constexpr double kIntoTheBattleSeconds = 6;
constexpr int kShippedStage = 2;

/// A player far enough into the campaign for the endless run, in the menu, its link through one that the test cuts.
struct Veteran : InHangar {
    explicit Veteran(FaultyLink& link) {
        InHangar::ReachStage(12);
        game.RunSeconds(1);
        game.Relaunch();
        REQUIRE(
            game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu" && *OperationFrame::IsLogin; }, 60));
        StandBehind(link);
    }
};

struct Battle {
    const char* name;
    uint32_t entry;
    uint32_t report;
    std::function<void(Journey&)> start;
};

const Battle kBattles[] = {
    {"Campaign", PlaneTcp::NormalLevelEnterNew, PlaneTcp::NormalLevelOverAboutData,
     [](Journey& game) {
         // A stage that comes with the game, which asks for no download before it starts.
         Manager<CurrentBattle>().SetCurrentStageIndex(kShippedStage);
         TapInTurn(game, {"Icon3", "Btn_StartGame"});
     }},
    {"Endless", PlaneTcp::EndlessEnterNew, PlaneTcp::EndlessModeOverAboutData,
     [](Journey& game) {
         REQUIRE(first_week::EnterActivity(game, "ActivityMap_Endless", "UI_Endless_Main",
                                           {"UI_Endless_Main/Btn_StartGame"}));
     }},
};

bool Met(const battle_record::Record& record, battle_record::Link link) {
    return std::ranges::any_of(record.events, [link](const battle_record::Event& event) {
        return event.kind == battle_record::Kind::eLink && event.what == static_cast<int32_t>(link);
    });
}

}  // namespace

TEST_CASE("a campaign stage and an endless run whose link drops and comes back fly again to the game's own report") {
    for (const Battle& battle : kBattles) {
        CAPTURE(std::string(battle.name));
        FaultyLink link;
        Veteran veteran(link);
        Journey& game = veteran.game;
        const std::string shot = fmt::format("Judged_{}LinkLost", battle.name);
        BattleCases cases(5000, {battle.entry}, {battle.report});
        battle.start(game);
        REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game" && UI_InGame::IsExist(); }, 60));
        game.RunSeconds(kIntoTheBattleSeconds);

        // The server is out of reach for a while: the game tries again, then pauses the battle and asks, and the
        // window goes by itself once the link is back; the player flies on from the pause.
        link.CutFor(kOutageSeconds);
        REQUIRE(game.RunUntil([&game] { return game.IsOpen("UI_Tips_Network_Error"); }, 30));
        REQUIRE(game.RunUntil([&game] { return !game.IsOpen("UI_Tips_Network_Error"); }, 60));
        if (game.IsOpen("UI_Pause")) game.Tap("UI_Pause/Btn_Continue");
        FlyBattleByTouchToItsEnd(game, shot);

        const std::vector<Judge::BattleCase> battles = cases.All();
        REQUIRE(battles.size() == 1);
        const std::optional<battle_record::Record> record = battle_record::Decode(battles[0].record());
        REQUIRE(record);
        CHECK(Met(*record, battle_record::Link::eDropped));
        const Verdict flown = FlownAlike(battles[0]);
        MESSAGE(shot, ": ", flown.flownframes(), " frames");

        // The same record with the link never lost: the flight is not paused where the game was, and parts from it.
        battle_record::Record steady = *record;
        std::erase_if(steady.events,
                      [](const battle_record::Event& event) { return event.kind == battle_record::Kind::eLink; });
        Judge::BattleCase unpaused = battles[0];
        unpaused.set_record(battle_record::Encode(steady));
        const std::vector<Verdict> parted = RunJudge({unpaused});
        REQUIRE(parted.size() == 1);
        CHECK(parted[0].outcome() != Verdict::FLOWN);
    }
}
