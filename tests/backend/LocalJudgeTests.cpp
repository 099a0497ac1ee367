// The game's own server flies its battles again before it pays them, as the game server for many players does: in a
// small pool of the judge's processes, found beside the game. Without the judge there, it says so and pays each
// battle on its report, within its bounds.

#include <doctest/doctest.h>

#include "ServerRig.h"
#include "app/LocalServer.h"
#include "backend/judge/JudgePool.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "support/LogWatch.h"
#include "support/TestEngine.h"
#include "support/net/WireClient.h"

TEST_CASE("the game's own server flies its battles in the judge beside the game, or pays them within bounds") {
    struct Case {
        const char* name;
        std::filesystem::path judge;
        bool judged;
    };
    const std::filesystem::path beside = backend::JudgePool::ProgramBeside(backend::JudgePool::RunningProgram());
    REQUIRE(std::filesystem::exists(beside));
    for (const Case& each : {Case{"the judge beside the game", beside, true},
                             Case{"no judge there", beside.parent_path() / "no-such-judge", false}}) {
        CAPTURE(each.name);
        TestEngine game;
        const LogWatch absent("is not there");
        const Handle<LocalServer> server = LocalServer::Start(ServerRig::Keys(), {}, each.judge);
        CHECK(absent.Count() == (each.judged ? 0 : 1));
        const backend::ClientSettings settings = server->Server().Settings();
        WireClient player(settings.port, settings.publicKey, "local-judge-device", [&] { server->Server().Poll(); });
        const std::string uuid = player.LogIn();

        PlaneTcp::ReqNormalLevelEnterNew entry;
        entry.set_level(1);
        const std::optional<WireClient::Reply> entered = player.Ask(PlaneTcp::NormalLevelEnterNew, entry, uuid);
        REQUIRE((entered && !entered->Refused()));
        server->Server().ShiftClock(30'500);
        // A forger's report of the first stage, with no record of a flight: a judge pays it nothing.
        PlaneTcp::ReqNormalLevelOverAboutData report;
        report.set_level(1);
        report.set_coincount(2'000'000'000);
        report.set_passwavecount(10);
        const std::optional<WireClient::Reply> settled = player.Ask(PlaneTcp::NormalLevelOverAboutData, report, uuid);
        REQUIRE((settled && !settled->Refused()));
        PlaneTcp::RespNormalLevelOverAboutData paid;
        REQUIRE(paid.ParseFromString(settled->payload));
        if (each.judged) {
            CHECK(paid.coincount() == 0);
        } else {
            CHECK(paid.coincount() > 0);
            CHECK(paid.coincount() < 20'000);
        }
        server->GetNode().DestroyNow();
    }
}
