#include <doctest/doctest.h>

#include <array>
#include <functional>

#include "backend/core/Accounts.h"
#include "backend/handlers/EquipmentRules.h"
#include "backend/ledger/Ledger.h"
#include "backend/store/Database.h"
#include "data/Tables.h"
#include "journeys/CampaignPlay.h"
#include "net/http/BackEnd.h"
#include "ops/OperationFrame.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "protocol/tcp/battle/Endless.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/KeepScreen.h"
#include "support/client/BattleCases.h"
#include "support/client/LedgerCheck.h"
#include "support/client/ServerStore.h"
#include "support/journey/FirstWeek.h"
#include "support/journey/PerfectPlay.h"
#include "support/journey/Playthrough.h"
#include "support/player/Journey.h"
#include "tables/Armor.h"
#include "tables/Chip.h"
#include "tables/SkillModule.h"
#include "tables/Weapon.h"
#include "tables/Wingman.h"
#include "ui/shop/offers/UI_Midway_Challenge.h"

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

/// The highest level that a piece of that table's row reaches, by its quality.
int HighestLevelOf(const backend::PieceId& piece) {
    switch (piece.table) {
        case tables::Weapon::kNumber:
            return Cell(tables::Weapon::MaxLevel, piece.row);
        case tables::Armor::kNumber:
            return Cell(tables::Armor::MaxLevel, piece.row);
        case tables::Chip::kNumber:
            return Cell(tables::Chip::MaxLevel, piece.row);
        case tables::Wingman::kNumber:
            return Cell(tables::Wingman::MaxLevel, piece.row);
        default:
            return Cell(tables::SkillModule::MaxLevel, piece.row);
    }
}

/// Each piece that the player wears, at that level: of the lowest quality of its family that reaches it, as forging
/// three of a kind takes a piece into the next row of its family, and raised there as the hangar raises it.
void RaiseWorn(backend::Ledger& ledger, PlaneTcp::Person& record, int level) {
    for (EquipedEQ& worn : *record.mutable_equipedeqs()) {
        const backend::PieceId from = backend::PieceId::Of(worn.itemid(), worn.suitindex());
        backend::PieceId to = from;
        // A family's rows run from white to red, each quality ten levels past the one before.
        while (HighestLevelOf(to) < std::min(level, campaign::Loadout::kHighest)) ++to.row;
        to.level = std::max(from.level, std::min(level, HighestLevelOf(to)));
        ledger.Spend(backend::Holding::eEquipment, from.Key(), 1);
        ledger.Grant(backend::Holding::eEquipment, to.Key(), 1);
        worn.set_itemid(to.ItemId());
    }
}

/// Rewrites the player's holdings on the server, as the test's own store: the game sees them at its next start.
void OnServer(Journey& game, const std::function<void(backend::Database&, backend::Ledger&)>& change) {
    {
        backend::Database db(ServerStore());
        db.InTransaction([&] {
            backend::Ledger ledger(db, BackEnd::UUID(), game.Clock().UtcMillis());
            change(db, ledger);
        });
    }
    game.RunSeconds(1);
    game.Relaunch();
    REQUIRE(game.RunUntil([] { return InScene("Scene_MainMenu") && *OperationFrame::IsLogin; }, 60));
    game.CloseInterruptions(3);
}

/// What a long campaign spends: the gold for talents, the gems for stamina and revives.
void GrantOnServer(Journey& game, int64_t gold, int64_t gems, int64_t stamina) {
    OnServer(game, [&](backend::Database&, backend::Ledger& ledger) {
        ledger.Grant(backend::Holding::eGold, 0, gold);
        ledger.Grant(backend::Holding::eDiamond, 0, gems);
        ledger.GrantStamina(stamina);
    });
}

/// Every piece worn at that level at least, and every plane as far towards it as the player's rank lets the hangar
/// raise it, as upgrades bought between stages leave them.
void RaiseOnServer(Journey& game, int level) {
    OnServer(game, [&](backend::Database& db, backend::Ledger& ledger) {
        PlaneTcp::Person record = backend::Accounts::LoadRecord(db, BackEnd::UUID());
        // The record counts the rank from 0, and a plane rises no higher than the rank shown.
        const int64_t planeLevel = std::min<int64_t>(level, int64_t{record.level()} + 1);
        for (const auto& [row, had] : ledger.All(backend::Holding::ePlane)) {
            ledger.SetLevel(backend::Holding::ePlane, row, std::max(had, planeLevel));
        }
        RaiseWorn(ledger, record, level);
        backend::Accounts::SaveRecord(db, BackEnd::UUID(), record);
    });
}

/// An endless run of a new player whose planes and equipment the server has raised to that level, flown by the pilot
/// for so many waves, each merchant between them sent on, and then shot down: judged to the very same report.
void CheckEndlessFollowed(int level, int waves) {
    BattleCases cases(4000, {PlaneTcp::EndlessEnterNew}, {PlaneTcp::EndlessModeOverAboutData});
    Journey game;
    first_week::Diary diary;
    first_week::FirstDay(game, diary);
    RaiseOnServer(game, level);
    REQUIRE(
        first_week::EnterActivity(game, "ActivityMap_Endless", "UI_Endless_Main", {"UI_Endless_Main/Btn_StartGame"}));
    FlyBattleByTouchForWaves(game, "Judged_Endless", waves);
    const std::vector<Judge::BattleCase> battles = cases.All();
    REQUIRE(battles.size() == 1);
    PlaneTcp::ReqEndlessModeOverAboutData report;
    REQUIRE(report.ParseFromString(battles[0].report().body()));
    CHECK(report.wave() >= waves);
    CheckFollowed(battles);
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

TEST_CASE("the judge follows an endless run past its first merchant, flown by the pilot, to the unit") {
    CheckEndlessFollowed(30, 12);
}

// The furthest stage lost as often as the midway offer waits for, its pass bought through the store's sheet, and the
// stage started from its middle with what the player held there: each flight, the losses among them, judged.
TEST_CASE("the judge follows a start from the middle of the furthest stage, bought after its losses, to the unit") {
    BattleCases cases(5000, {PlaneTcp::NormalLevelEnterNew, PlaneTcp::HalfNormalLevelEnter},
                      {PlaneTcp::NormalLevelOverAboutData});
    Journey game;
    first_week::Diary diary;
    first_week::FirstDay(game, diary);
    GrantOnServer(game, 0, 10'000, 100);
    // Equipment that takes the plane past the middle of the stage, where a loss counts.
    RaiseOnServer(game, 10);
    constexpr int kMostLosses = 10;
    for (int loss = 0; loss < kMostLosses && !game.IsOpen(UI_Midway_Challenge::kName); ++loss) {
        const std::string shot = fmt::format("Judged_Midway_Loss{}", loss);
        TapInTurn(game, {"Icon3", "Btn_StartGame"});
        // A stage whose content is not on the device yet asks to fetch it first.
        const bool started = game.RunUntil(
            [&] {
                if (IsReachable("UI_Tips_StartGame_Download/Btn_Confirm"))
                    game.Tap("UI_Tips_StartGame_Download/Btn_Confirm");
                return InScene("Scene_Game") || game.IsOpen(UI_Midway_Challenge::kName);
            },
            600);
        INFO("open windows: ", Join(game.OpenWindows(), ", "), "; stage ", PlayerMirror::OfGame().stage);
        if (!started) KeepScreen(shot + "_NotStarted");
        REQUIRE(started);
        // A loss counts towards the offer once the plane has passed the stage's middle.
        if (InScene("Scene_Game")) FlyBattleByTouchForWaves(game, shot, Battle().WaveCount() / 2 + 1);
    }
    REQUIRE(game.IsOpen(UI_Midway_Challenge::kName));
    game.RunSeconds(1);
    KeepScreen("Judged_Midway_Offer");
    game.Tap("UI_Midway_Challenge/Btn_Buy");
    game.WaitFor("UI_PretendStore/Btn_Confirm");
    game.Tap("UI_PretendStore/Btn_Confirm");
    REQUIRE(AwaitDelivery(game, [] { return IsReachable("UI_Midway_Challenge/Btn_TimeLimit"); }));
    KeepScreen("Judged_Midway_Pass");
    game.Tap("UI_Midway_Challenge/Btn_TimeLimit");
    REQUIRE(game.RunUntil([] { return InScene("Scene_Game"); }, 60));
    FlyToSettlement(game, "Judged_Midway");
    const std::vector<Judge::BattleCase> battles = cases.All();
    REQUIRE(!battles.empty());
    CHECK(battles.back().entryrequest().type() == PlaneTcp::HalfNormalLevelEnter);
    CheckFollowed(battles);
}

TEST_SUITE("long") {
    // The whole campaign, each band of it flown with the equipment at about the level that wins the band's stages in
    // the campaign's balance, with the gold for talents and the gems for stamina and revives: every flight judged,
    // lost and won alike.
    TEST_CASE("the judge follows the whole campaign of a new player, flown by the pilot, to the unit") {
        struct Band {
            int lastStage;
            int level;
        };
        constexpr std::array kBands = {Band{15, 15}, Band{29, 45}, Band{43, 64}};
        constexpr int kMostFlights = 80;
        BattleCases cases(6000, {PlaneTcp::NormalLevelEnterNew, PlaneTcp::HalfNormalLevelEnter},
                          {PlaneTcp::NormalLevelOverAboutData});
        Journey game;
        first_week::Diary diary;
        first_week::FirstDay(game, diary);
        GrantOnServer(game, 5'000'000, 100'000, 1'000);
        for (const Band& band : kBands) {
            RaiseOnServer(game, band.level);
            FlyCampaign(game, diary, kMostFlights, band.lastStage);
        }
        REQUIRE(PlayerMirror::OfGame().stage == kBands.back().lastStage);
        const std::vector<Judge::BattleCase> battles = cases.All();
        std::set<int> levels;
        for (const Judge::BattleCase& battle : battles) levels.insert(LevelOf(battle));
        MESSAGE(battles.size(), " battles, of stages ", *levels.begin(), " to ", *levels.rbegin(), "; rank ",
                PlayerMirror::OfGame().rank);
        CHECK(levels.size() == kBands.back().lastStage);
        CheckFollowed(battles);
    }

    TEST_CASE("the judge follows an endless run of thirty waves, flown by the pilot, to the unit") {
        CheckEndlessFollowed(64, 30);
    }
}
