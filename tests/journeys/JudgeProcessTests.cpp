// One judge process flies battle after battle from one load of the game, each from the same state whatever flew
// before it; and the game's own server flies the game's battles again in such a process before it pays them.

#include <doctest/doctest.h>

#include "backend/judge/JudgePool.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/LogWatch.h"
#include "support/client/BattleCases.h"
#include "support/journey/FirstWeek.h"
#include "support/journey/Playthrough.h"
#include "support/player/Journey.h"

using Verdict = Judge::Verdict;
using namespace playthrough;

TEST_CASE("one judge process flies battle after battle from one load of the game, each as it flies alone") {
    BattleCases cases(3000, {PlaneTcp::NormalLevelEnterNew, PlaneTcp::HalfNormalLevelEnter},
                      {PlaneTcp::NormalLevelOverAboutData});
    Journey game;
    first_week::Diary diary;
    first_week::FirstDay(game, diary);
    const std::vector<Judge::BattleCase> battles = cases.All();
    REQUIRE(battles.size() >= 2);
    // The first battle last as well, after every other: what flew before it changes nothing.
    std::vector<Judge::BattleCase> inTurn = battles;
    inTurn.push_back(battles.front());
    const std::vector<Verdict> together = RunJudge(inTurn);
    REQUIRE(together.size() == inTurn.size());
    CHECK(FiguresOf(together.front().report()) == FiguresOf(together.back().report()));
    CHECK(together.front().flownframes() == together.back().flownframes());
    size_t flown = 0;
    for (size_t i = 0; i < battles.size(); ++i) {
        CAPTURE(i);
        const std::vector<Verdict> alone = RunJudge({battles[i]});
        REQUIRE(alone.size() == 1);
        CHECK(alone[0].outcome() == together[i].outcome());
        CHECK(alone[0].reason() == together[i].reason());
        CHECK(alone[0].flownframes() == together[i].flownframes());
        CHECK(FiguresOf(alone[0].report()) == FiguresOf(together[i].report()));
        flown += together[i].outcome() == Verdict::FLOWN;
    }
    // Two battles at least, of different reports, flown to their ends.
    CHECK(flown >= 2);
    CHECK(FiguresOf(together[0].report()) != FiguresOf(together[1].report()));
}

TEST_CASE("the game's own server flies the game's first battle again in the judge beside it, and pays what it flew") {
    const LogWatch failed("judge failed");
    const LogWatch unflown("was not flown");
    const LogWatch absent("is not there");
    Journey game;
    game.Begin({.judge = backend::JudgePool::ProgramBeside(backend::JudgePool::RunningProgram())});
    REQUIRE(game.RunUntil([] { return InScene("Scene_Game"); }, 60));
    FlyToSettlement(game, "FirstBattle_Judged");
    CHECK(absent.Count() == 0);
    CHECK(failed.Lines().empty());
    CHECK(unflown.Lines().empty());
}
