// Battles saved by a revive, by a video or by gems, flown by the pilot in the game and flown again by the judge.

#include <doctest/doctest.h>

#include <algorithm>
#include <utility>

#include "app/LocalServer.h"
#include "game/flow/CurrentBattle.h"
#include "game/record/BattleRecord.h"
#include "game/state/PlayerProgress.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/client/BattleCases.h"
#include "support/client/FlownAlike.h"
#include "support/journey/FirstWeek.h"
#include "support/journey/Playthrough.h"
#include "whole/ui/hangar/InHangar.h"

using Verdict = Judge::Verdict;
using namespace playthrough;

namespace {

/// A player far enough into the campaign for the supply chase, with the chase running, in the menu.
struct Veteran : InHangar {
    Veteran() {
        InHangar::ReachStage(12);
        InHangar::GiveGems(2000);
        // The plane that a lesson lends at a stage's first death is spent, so that the death is met by the revive.
        OnServerRecord([](PlaneTcp::Person& record) { record.mutable_teachtags()->set_ispopsilver(true); });
        game.AfterEachLaunch(
            [] { Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server().StartEventNow("Chase"); });
        game.RunSeconds(1);
        game.Relaunch();
        REQUIRE(
            game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu" && *OperationFrame::IsLogin; }, 60));
    }
};

/// A battle of a mode that pays, started from the menu: its entry and its report by handler, and how it starts.
struct Battle {
    const char* name;
    uint32_t entry;
    uint32_t report;
    std::function<void(Journey&, const std::string&)> start;
};

const Battle kBattles[] = {
    {"Chase", PlaneTcp::EnterActivityLevelNew, PlaneTcp::ActivityLevelOverAboutData,
     [](Journey& game, const std::string&) {
         REQUIRE(first_week::EnterActivity(game, "ActivityMap_Chase", "UI_Activity_Ready", {}));
         REQUIRE(game.RunUntil([] { return IsReachable("UI_Activity_Ready/Btn_Activity_Start"); }, 30));
         game.Tap("UI_Activity_Ready/Btn_Activity_Start");
         game.RunSeconds(1);
     }},
    {"Campaign", PlaneTcp::NormalLevelEnterNew, PlaneTcp::NormalLevelOverAboutData,
     [](Journey& game, const std::string&) {
         // The frontier's stage, as the player steps to it on the play page: its fire can bring the plane down.
         Manager<CurrentBattle>().SetCurrentStageIndex(Running<PlayerProgress>().mAchieveStage_ - 1);
         TapInTurn(game, {"Icon3", "Btn_StartGame"});
     }},
};

bool Chose(const battle_record::Record& record, battle_record::Choice choice, int32_t answer) {
    return std::ranges::any_of(record.events, [choice, answer](const battle_record::Event& event) {
        return event.kind == battle_record::Kind::eChoice && event.what == static_cast<int32_t>(choice) &&
               event.x == answer;
    });
}

}  // namespace

// The revive's video is the device's own sheet over the battle, its first showing a lesson flag sent to the server:
// the judge's flight meets the same sheet and sends the same flag in the same frame.
TEST_CASE("a battle revived by a video or by gems, and paused, flies again from its case alone to the same report") {
    // The offer's answers as the record names them: by gems, by a video.
    const auto [revive, answer] = [] {
        std::pair<TouchRevive, int32_t> chosen{TouchRevive::eVideo, 3};
        SUBCASE("by a video") {}
        SUBCASE("by gems") {
            chosen = {TouchRevive::eGems, 2};
        }
        return chosen;
    }();
    for (const Battle& battle : kBattles) {
        CAPTURE(std::string(battle.name));
        Veteran veteran;
        const std::string shot = fmt::format("Judged_{}Revive{}", battle.name, answer);
        BattleCases cases(3000, {battle.entry}, {battle.report});
        battle.start(veteran.game, shot);
        FlyBattleByTouchToItsEnd(veteran.game, shot, revive, true);
        const std::vector<Judge::BattleCase> battles = cases.All();
        REQUIRE(battles.size() == 1);
        const std::optional<battle_record::Record> record = battle_record::Decode(battles[0].record());
        REQUIRE(record);
        CHECK(Chose(*record, battle_record::Choice::eRevive, answer));
        CHECK(Chose(*record, battle_record::Choice::ePause, 1));
        const Verdict flown = FlownAlike(battles[0]);
        MESSAGE(shot, ": ", flown.flownframes(), " frames");
        // The same record with no revive served by the server: the judge's flight is refused it, as the server would
        // have refused it, and never flies the plane on as the record did.
        Judge::BattleCase unserved = battles[0];
        unserved.clear_served();
        const std::vector<Verdict> refused = RunJudge({unserved});
        REQUIRE(refused.size() == 1);
        CAPTURE(refused[0].reason());
        CHECK(refused[0].outcome() == Verdict::UNFOLLOWABLE);
    }
}
