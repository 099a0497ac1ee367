#pragma once

// What the judge's tests of the events hub's battles share: a player past its first week with those battles running,
// whose cases are kept, and a report forged over a battle's own record.

#include <doctest/doctest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <memory>

#include "app/LocalServer.h"
#include "backend/ledger/Ledger.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "protocol/ProtosMgr.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/client/BattleCases.h"
#include "support/journey/FirstWeek.h"
#include "support/journey/FirstWeekModes.h"
#include "support/player/Journey.h"
#include "whole/ui/menu/play/PastFirstWeekFixture.h"

/// The fields that say which battle a report settles, which a forger leaves as they are.
inline constexpr std::string_view kWhich[] = {"activityIndex", "curLevel", "mode", "isPass"};

/// The report with every figure it tells made as large as its field holds, over the same record.
inline Judge::BattleCase Forged(Judge::BattleCase battle) {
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
    BattleCases cases;
    PastFirstWeekFixture week;
    first_week::Diary diary{.day = 8};

    /// Seeds the cases' entries from that number on; `planes` are the planes that the player holds, the first among
    /// them.
    explicit EventBattles(uint64_t seed = 3000, int planes = 1)
        : cases{seed,
                {PlaneTcp::EnterTrialFieldLevel, PlaneTcp::StartHitBallGame, PlaneTcp::ExpeditionEnter},
                {PlaneTcp::ActivityLevelOverAboutData, PlaneTcp::SetTrialFieldTallScore, PlaneTcp::EndHitBallGame,
                 PlaneTcp::ExpeditionModeOverAboutData}} {
        // The hub shows its events to a player who has come through the equipment's lesson.
        Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
        Manager<TutorialFlags>().mOpenTreasureBoxTag_ = true;
        PlaneTcpOp::UpdateTeachVars();
        // The gems of a proving-ground level's start, and the planes past the first, which the next login brings.
        {
            backend::Database db(ServerStore());
            db.InTransaction([&] {
                backend::Ledger ledger(db, BackEnd::UUID(), Engine::Current().Options().clock->UtcMillis());
                ledger.Grant(backend::Holding::eDiamond, 0, 500);
                for (int plane = 1; plane < planes; ++plane) {
                    if (ledger.Balance(backend::Holding::ePlane, plane) <= 0)
                        ledger.SetLevel(backend::Holding::ePlane, plane, 1);
                }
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
