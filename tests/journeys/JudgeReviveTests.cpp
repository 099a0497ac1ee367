// Battles saved by a revive, by a video or by gems, flown by the pilot in the game and flown again by the judge.

#include <doctest/doctest.h>

#include <algorithm>
#include <tuple>

#include "app/LocalServer.h"
#include "game/record/BattleRecord.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/client/BattleCases.h"
#include "support/journey/FirstWeek.h"
#include "support/journey/Playthrough.h"
#include "whole/ui/hangar/InHangar.h"

using Verdict = Judge::Verdict;
using namespace playthrough;

namespace {

/// A player far enough into the campaign for the supply chase, with its event running, in the menu.
struct ChasePlayer : InHangar {
    ChasePlayer() {
        InHangar::ReachStage(12);
        InHangar::GiveGems(2000);
        game.AfterEachLaunch([] {
            Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server().StartEventNow("Chase");
        });
        game.RunSeconds(1);
        game.Relaunch();
        REQUIRE(
            game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu" && *OperationFrame::IsLogin; }, 60));
    }
};

void FlyChase(Journey& game, TouchRevive revive, const std::string& shot) {
    REQUIRE(first_week::EnterActivity(game, "ActivityMap_Chase", "UI_Activity_Ready", {}));
    REQUIRE(game.RunUntil([] { return IsReachable("UI_Activity_Ready/Btn_Activity_Start"); }, 30));
    game.Tap("UI_Activity_Ready/Btn_Activity_Start");
    game.RunSeconds(1);
    FlyBattleByTouchToItsEnd(game, shot, revive);
}

}  // namespace

TEST_CASE("a supply chase saved by a revive flies again from its case alone to the very same report") {
    // The offer's answers as the record names them: by gems, by a video.
    const auto [revive, answer, shot] = [] {
        std::tuple<TouchRevive, int32_t, std::string> chosen{TouchRevive::eVideo, 3, "Judged_ChaseVideoRevive"};
        SUBCASE("by a video") {}
        SUBCASE("by gems") { chosen = {TouchRevive::eGems, 2, "Judged_ChaseGemRevive"}; }
        return chosen;
    }();
    CAPTURE(shot);
    BattleCases cases(3000, {PlaneTcp::EnterActivityLevelNew}, {PlaneTcp::ActivityLevelOverAboutData});
    ChasePlayer player;
    FlyChase(player.game, revive, shot);
    const std::vector<Judge::BattleCase> battles = cases.All();
    REQUIRE(battles.size() == 1);
    const std::optional<battle_record::Record> record = battle_record::Decode(battles[0].record());
    REQUIRE(record);
    CHECK(std::ranges::any_of(record->events, [answer](const battle_record::Event& event) {
        return event.kind == battle_record::Kind::eChoice &&
               event.what == static_cast<int32_t>(battle_record::Choice::eRevive) && event.x == answer;
    }));
    const std::vector<Verdict> verdicts = RunJudge(battles);
    REQUIRE(verdicts.size() == 1);
    CAPTURE(verdicts[0].reason());
    REQUIRE(verdicts[0].outcome() == Verdict::FLOWN);
    CHECK(FiguresOf(verdicts[0].report()) == FiguresOf(battles[0].report()));
    MESSAGE(shot, ": ", verdicts[0].flownframes(), " frames; ", FiguresOf(battles[0].report()));
}
