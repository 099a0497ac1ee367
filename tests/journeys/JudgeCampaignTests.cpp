#include <doctest/doctest.h>

#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "support/client/BattleCases.h"
#include "support/client/LedgerCheck.h"
#include "support/journey/FirstWeek.h"
#include "support/journey/Playthrough.h"
#include "support/player/Journey.h"

using Verdict = Judge::Verdict;
using namespace playthrough;

namespace {

/// The stage that a campaign case entered, from 1.
int LevelOf(const Judge::BattleCase& battle) {
    PlaneTcp::ReqNormalLevelEnterNew entry;
    return entry.ParseFromString(battle.entryrequest().body()) ? static_cast<int>(entry.level()) : 0;
}

/// Each battle flown by the game is flown again by the real judge from the case that the server kept, to the very
/// same report: waves, kills, coins, drops and boxes, to the unit.
void CheckFollowed(const std::vector<Judge::BattleCase>& battles) {
    const std::vector<Verdict> verdicts = RunJudge(battles);
    REQUIRE(verdicts.size() == battles.size());
    for (size_t i = 0; i < battles.size(); ++i) {
        CAPTURE(i);
        CAPTURE(LevelOf(battles[i]));
        CAPTURE(verdicts[i].reason());
        REQUIRE(verdicts[i].outcome() == Verdict::FLOWN);
        CHECK(FiguresOf(verdicts[i].report()) == FiguresOf(battles[i].report()));
    }
}

}  // namespace

// The stages from the sixth on drop the holidays' tokens, and open with a choice of skills that a talent gives: the
// judge's player is the server's at the entry, events and all, so the judge's flight meets what the game met.
TEST_CASE(
    "the judge follows a new player's campaign to its seventh stage, the starting skills and lessons among them") {
    BattleCases cases(3000, {PlaneTcp::NormalLevelEnterNew, PlaneTcp::HalfNormalLevelEnter},
                      {PlaneTcp::NormalLevelOverAboutData});
    Journey game;
    first_week::Diary diary;
    first_week::FirstDay(game, diary);
    for (int flight = 0; flight < 8 && PlayerMirror::OfGame().stage < 7; ++flight) {
        const std::string shot = fmt::format("Judged_Stage{}_{}", PlayerMirror::OfGame().stage, flight);
        LearnTalents(game, shot);
        FlyStage(game, shot);
        FollowLessonsOnReturn(game, diary.taught, shot);
    }
    const std::vector<Judge::BattleCase> battles = cases.All();
    std::set<int> levels;
    for (const Judge::BattleCase& battle : battles) levels.insert(LevelOf(battle));
    CHECK(levels.contains(6));
    CHECK(levels.contains(7));
    CheckFollowed(battles);
}

TEST_CASE("the judge follows an endless run flown by the pilot until it is shot down") {
    BattleCases cases(4000, {PlaneTcp::EndlessEnterNew}, {PlaneTcp::EndlessModeOverAboutData});
    Journey game;
    first_week::Diary diary;
    first_week::FirstDay(game, diary);
    REQUIRE(
        first_week::EnterActivity(game, "ActivityMap_Endless", "UI_Endless_Main", {"UI_Endless_Main/Btn_StartGame"}));
    FlyBattleToItsEnd(game, "Judged_Endless", false);
    const std::vector<Judge::BattleCase> battles = cases.All();
    REQUIRE(battles.size() == 1);
    CheckFollowed(battles);
}
