#include <doctest/doctest.h>

#include "backend/ledger/Ledger.h"
#include "backend/store/Database.h"
#include "net/http/BackEnd.h"
#include "ops/OperationFrame.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "support/client/BattleCases.h"
#include "support/client/LedgerCheck.h"
#include "support/client/ServerStore.h"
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

/// Flies the next stage of the campaign, as often as told or until that many stages are cleared, learning talents
/// before each flight as a player does between stages.
void FlyCampaign(Journey& game, first_week::Diary& diary, int flights, int stages) {
    for (int flight = 0; flight < flights && PlayerMirror::OfGame().stage < stages; ++flight) {
        const std::string shot = fmt::format("Judged_Stage{}_{}", PlayerMirror::OfGame().stage, flight);
        LearnTalents(game, shot);
        FlyStage(game, shot);
        FollowLessonsOnReturn(game, diary.taught, shot);
    }
}

/// The player's gold, gems and stamina for a long campaign, on the server, and every plane that it has raised to that
/// level: the game sees them at its next start.
void SeasonOnServer(Journey& game, int64_t gold, int64_t gems, int64_t stamina, int planeLevel) {
    {
        backend::Database db(ServerStore());
        db.InTransaction([&] {
            backend::Ledger ledger(db, BackEnd::UUID(), game.Clock().UtcMillis());
            ledger.Grant(backend::Holding::eGold, 0, gold);
            ledger.Grant(backend::Holding::eDiamond, 0, gems);
            ledger.GrantStamina(stamina);
            for (const auto& [row, level] : ledger.All(backend::Holding::ePlane)) {
                ledger.SetLevel(backend::Holding::ePlane, row, std::max<int64_t>(level, planeLevel));
            }
        });
    }
    game.RunSeconds(1);
    game.Relaunch();
    REQUIRE(game.RunUntil([] { return InScene("Scene_MainMenu") && *OperationFrame::IsLogin; }, 60));
    game.CloseInterruptions(3);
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
    FlyCampaign(game, diary, 8, 7);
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

TEST_SUITE("long") {
    // As far into the campaign as sixty flights take a new player whose planes the server has raised, with the gold
    // for talents and the gems for stamina, every flight judged, lost and won alike.
    TEST_CASE("the judge follows sixty campaign flights of a new player, flown by the pilot, to the unit") {
        BattleCases cases(6000, {PlaneTcp::NormalLevelEnterNew, PlaneTcp::HalfNormalLevelEnter},
                          {PlaneTcp::NormalLevelOverAboutData});
        Journey game;
        first_week::Diary diary;
        first_week::FirstDay(game, diary);
        SeasonOnServer(game, 50'000'000, 100'000, 1'000, 60);
        FlyCampaign(game, diary, 60, 43);
        const std::vector<Judge::BattleCase> battles = cases.All();
        std::set<int> levels;
        for (const Judge::BattleCase& battle : battles) levels.insert(LevelOf(battle));
        MESSAGE(battles.size(), " battles, of stages ", *levels.begin(), " to ", *levels.rbegin());
        CheckFollowed(battles);
    }
}
