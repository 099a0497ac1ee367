// The judge flies the proving ground's levels, the ball game and the expedition's fights again from their cases
// alone: an honest flight to its very report, and a report forged over the same record to what that record flew.

#include <doctest/doctest.h>

#include "game/record/BattleRecord.h"
#include "journeys/EventBattles.h"
#include "support/client/LedgerCheck.h"

using Verdict = Judge::Verdict;

TEST_CASE("the judge flies a ball game, an expedition's fight and a proving-ground level again to their reports") {
    EventBattles play;
    Journey& game = play.week.game;
    first_week::PlayBall(game, play.diary, first_week::Flown::eCarelessly);
    first_week::GoOnExpedition(game, play.diary, first_week::Flown::eCarelessly);
    first_week::ProveOnGround(game, play.diary, first_week::Flown::eCarelessly);
    CHECK(Join(CheckLedgerMirrorsGame(), "; ") == "");

    const std::vector<Judge::BattleCase> battles = play.cases.All();
    std::vector<uint32_t> reports;
    for (const Judge::BattleCase& battle : battles) reports.push_back(battle.report().type());
    // The ball game's coins and its score, the fight's end, and the level's kills and its score.
    CHECK(reports == std::vector<uint32_t>{PlaneTcp::ActivityLevelOverAboutData, PlaneTcp::EndHitBallGame,
                                           PlaneTcp::ExpeditionModeOverAboutData, PlaneTcp::ActivityLevelOverAboutData,
                                           PlaneTcp::SetTrialFieldTallScore});
    std::vector<Judge::BattleCase> flown = battles;
    for (const Judge::BattleCase& battle : battles) flown.push_back(Forged(battle));
    for (Judge::BattleCase battle : battles) {
        battle.clear_record();
        flown.push_back(Forged(battle));
    }
    const std::vector<Verdict> verdicts = RunJudge(flown);
    REQUIRE(verdicts.size() == flown.size());
    const size_t count = battles.size();
    for (size_t i = 0; i < count; ++i) {
        CAPTURE(i);
        CAPTURE(battles[i].report().type());
        const std::optional<battle_record::Record> record = battle_record::Decode(battles[i].record());
        REQUIRE(record);
        MESSAGE(record->frames, " frames, ", record->events.size(), " events; ", FiguresOf(battles[i].report()));
        for (const size_t judged : {i, count + i}) {
            CAPTURE(judged);
            CHECK(verdicts[judged].reason() == "");
            REQUIRE(verdicts[judged].outcome() == Verdict::FLOWN);
            CHECK(FiguresOf(verdicts[judged].report()) == FiguresOf(battles[i].report()));
            CHECK(verdicts[judged].flownframes() == record->frames);
        }
        CHECK(verdicts[2 * count + i].outcome() == Verdict::NO_RECORD);
    }
}
