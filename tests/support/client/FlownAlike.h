#pragma once

#include <doctest/doctest.h>

#include <vector>

#include "protocol/judge/Judge.pb.h"
#include "support/client/BattleCases.h"

/// Flies the battle again with the game's judge from its case alone: it must be flown, to the very report that the
/// game sent. Gives the verdict.
inline Judge::Verdict FlownAlike(const Judge::BattleCase& battle) {
    const std::vector<Judge::Verdict> verdicts = RunJudge({battle});
    REQUIRE(verdicts.size() == 1);
    const Judge::Verdict& verdict = verdicts.front();
    CAPTURE(verdict.reason());
    REQUIRE(verdict.outcome() == Judge::Verdict::FLOWN);
    MESSAGE(FiguresOf(battle.report()));
    CHECK(FiguresOf(verdict.report()) == FiguresOf(battle.report()));
    return verdict;
}
