// The judge flies the proving ground's levels, the ball game and the expedition's fights again from their cases
// alone: an honest flight to its very report, and a report forged over the same record to what that record flew.

#include <doctest/doctest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <algorithm>

#include "app/LocalServer.h"
#include "backend/ledger/Ledger.h"
#include "game/record/BattleRecord.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "protocol/ProtosMgr.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/client/BattleCases.h"
#include "support/client/LedgerCheck.h"
#include "support/journey/FirstWeek.h"
#include "support/journey/FirstWeekModes.h"
#include "whole/ui/menu/play/PastFirstWeekFixture.h"

using Verdict = Judge::Verdict;

namespace {

/// The fields that say which battle a report settles, which a forger leaves as they are.
constexpr std::string_view kWhich[] = {"activityIndex", "curLevel", "mode", "isPass"};

/// The report with every figure it tells made as large as its field holds, over the same record.
Judge::BattleCase Forged(Judge::BattleCase battle) {
    const google::protobuf::Descriptor* type = QN::Core::ProtosMgr::Handler2ReqTypeByEnum(battle.report().type());
    REQUIRE(type);
    const std::unique_ptr<google::protobuf::Message> report = QN::Core::ProtosMgr::Create(*type);
    REQUIRE(report->ParseFromString(battle.report().body()));
    const google::protobuf::Reflection& fields = *report->GetReflection();
    for (int index = 0; index < type->field_count(); ++index) {
        const google::protobuf::FieldDescriptor* field = type->field(index);
        if (field->is_repeated() || std::ranges::count(kWhich, field->name()) > 0) continue;
        using Cpp = google::protobuf::FieldDescriptor;
        if (field->cpp_type() == Cpp::CPPTYPE_INT32) fields.SetInt32(report.get(), field, 2'000'000'000);
        if (field->cpp_type() == Cpp::CPPTYPE_UINT32) fields.SetUInt32(report.get(), field, 2'000'000'000);
        if (field->cpp_type() == Cpp::CPPTYPE_BOOL) fields.SetBool(report.get(), field, true);
    }
    battle.mutable_report()->set_body(report->SerializeAsString());
    return battle;
}

/// A player past its first week with the events hub's battles running: the ball game's pass, the expedition and the
/// proving ground. The cases are kept from the game's first launch on.
struct EventBattles {
    BattleCases cases{3000,
                      {PlaneTcp::EnterTrialFieldLevel, PlaneTcp::StartHitBallGame, PlaneTcp::ExpeditionEnter},
                      {PlaneTcp::ActivityLevelOverAboutData, PlaneTcp::SetTrialFieldTallScore, PlaneTcp::EndHitBallGame,
                       PlaneTcp::ExpeditionModeOverAboutData}};
    PastFirstWeekFixture week;
    first_week::Diary diary{.day = 8};

    EventBattles() {
        // The hub shows its events to a player who has come through the equipment's lesson.
        Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
        Manager<TutorialFlags>().mOpenTreasureBoxTag_ = true;
        PlaneTcpOp::UpdateTeachVars();
        // The gems of a proving-ground level's start, which the next login brings.
        {
            backend::Database db(ServerStore());
            db.InTransaction([&] {
                backend::Ledger(db, BackEnd::UUID(), Engine::Current().Options().clock->UtcMillis())
                    .Grant(backend::Holding::eDiamond, 0, 500);
            });
        }
        week.ComeBackAfter(std::chrono::hours(0));
        backend::Backend& server = Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server();
        for (const std::string_view event : {"BallPass", "Expedition", "ProvingGround"}) server.StartEventNow(event);
        TimedRefreshInfoManager::GetInstance()->Execute();
        week.game.RunSeconds(3);
        week.OpenPage(true);
    }
};

}  // namespace

TEST_CASE("the judge flies a ball game, an expedition's fight and a proving-ground level again to their reports") {
    EventBattles play;
    Journey& game = play.week.game;
    first_week::PlayBall(game, play.diary, false);
    first_week::GoOnExpedition(game, play.diary, false);
    first_week::ProveOnGround(game, play.diary, false);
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
