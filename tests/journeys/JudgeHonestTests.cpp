// Honest flights that take a turn of their own, each flown again by the judge from its case alone to the game's very
// report: a ball game whose plane is changed when it is lost, and the choices of skills in an expedition's fight and a
// proving-ground level.

#include <doctest/doctest.h>

#include <algorithm>

#include "game/record/BattleRecord.h"
#include "journeys/EventBattles.h"
#include "protocol/tcp/battle/Activities.pb.h"
#include "support/client/LedgerCheck.h"
#include "support/player/Pilot.h"

using Verdict = Judge::Verdict;
using battle_record::Kind;

namespace {

/// How many events of that kind, and of that `what` where one is named, the record holds.
size_t Count(const battle_record::Record& record, Kind kind, std::optional<int32_t> what = std::nullopt) {
    return static_cast<size_t>(std::ranges::count_if(record.events, [&](const battle_record::Event& event) {
        return event.kind == kind && (!what || event.what == *what);
    }));
}

/// Each battle flown again, honestly and forged over its own record, to the game's own report.
void CheckFlownAgain(const std::vector<Judge::BattleCase>& battles) {
    std::vector<Judge::BattleCase> flown = battles;
    for (const Judge::BattleCase& battle : battles) flown.push_back(Forged(battle));
    const std::vector<Verdict> verdicts = RunJudge(flown);
    REQUIRE(verdicts.size() == flown.size());
    for (size_t i = 0; i < flown.size(); ++i) {
        const Judge::BattleCase& battle = battles[i % battles.size()];
        CAPTURE(i);
        CAPTURE(battle.report().type());
        CHECK(verdicts[i].reason() == "");
        REQUIRE(verdicts[i].outcome() == Verdict::FLOWN);
        CHECK(FiguresOf(verdicts[i].report()) == FiguresOf(battle.report()));
    }
}

}  // namespace

TEST_CASE("a ball game whose lost plane another takes over flies again from its case alone to both its reports") {
    EventBattles play(4000, 2);
    Journey& game = play.week.game;
    Pilot::ChangePlanes(1);
    first_week::PlayBall(game, play.diary, first_week::Flown::eCarelessly);
    const int changesLeft = Pilot::PlaneChangesLeft();
    Pilot::ChangePlanes(0);
    CHECK(changesLeft == 0);
    CHECK(Join(CheckLedgerMirrorsGame(), "; ") == "");

    const std::vector<Judge::BattleCase> battles = play.cases.All();
    REQUIRE(battles.size() == 2);
    CHECK(battles[0].report().type() == PlaneTcp::ActivityLevelOverAboutData);
    CHECK(battles[1].report().type() == PlaneTcp::EndHitBallGame);
    for (const Judge::BattleCase& battle : battles) {
        // The change is a request of the battle, kept with the reply that the server served it.
        CHECK(std::ranges::count(battle.served(), static_cast<uint32_t>(PlaneTcp::StartHitBallGame),
                                 &Judge::WireMessage::type) == 2);
        const std::optional<battle_record::Record> record = battle_record::Decode(battle.record());
        REQUIRE(record);
        CHECK(Count(*record, Kind::eReply, PlaneTcp::StartHitBallGame) == 1);
        MESSAGE(record->frames, " frames; ", FiguresOf(battle.report()));
    }
    CheckFlownAgain(battles);
}

// The expedition's first fight offers a choice of skills at its start, by a window; the proving ground offers its
// skills as cards on the field, which the plane takes by flying into them, so that its record holds no choice.
TEST_CASE(
    "an expedition's fight, its skills offered and taken, and a proving-ground level passed fly again to their "
    "reports") {
    EventBattles play(5000);
    Journey& game = play.week.game;
    first_week::GoOnExpedition(game, play.diary, first_week::Flown::eCarefully);
    first_week::ProveOnGround(game, play.diary, first_week::Flown::eCarefully);
    CHECK(Join(CheckLedgerMirrorsGame(), "; ") == "");

    const std::vector<Judge::BattleCase> battles = play.cases.All();
    std::vector<uint32_t> reports;
    std::vector<std::pair<size_t, size_t>> choices;
    for (const Judge::BattleCase& battle : battles) {
        reports.push_back(battle.report().type());
        const std::optional<battle_record::Record> record = battle_record::Decode(battle.record());
        REQUIRE(record);
        // The skills that the battle offered, and the one taken of them.
        choices.emplace_back(Count(*record, Kind::eChoice, static_cast<int32_t>(battle_record::Choice::eOffered)),
                             Count(*record, Kind::eChoice, static_cast<int32_t>(battle_record::Choice::eSkill)));
        MESSAGE(record->frames, " frames; ", FiguresOf(battle.report()));
    }
    CHECK(reports == std::vector<uint32_t>{PlaneTcp::ExpeditionModeOverAboutData, PlaneTcp::ActivityLevelOverAboutData,
                                           PlaneTcp::SetTrialFieldTallScore});
    REQUIRE(choices.size() == 3);
    CHECK(choices[0] == std::pair<size_t, size_t>{3, 1});
    CHECK(choices[1] == std::pair<size_t, size_t>{0, 0});
    // The level was passed, its waves flown to the boss's.
    PlaneTcp::ReqSetTrialFieldTallScore scored;
    REQUIRE(scored.ParseFromString(battles[2].report().body()));
    CHECK(scored.ispass());
    CheckFlownAgain(battles);
}
