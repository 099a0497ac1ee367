/*
 * Runs the login's first step against a server whose reply is changed from case to case, and
 * checks whether the caller's callback is heard, whether the login flag survives and which
 * requests were sent. The fixture's server, its reply and the heard list are shared by the cases,
 * so the loop resets them before each call.
 */
#include <doctest/doctest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/sync/LoginState.h"
#include "game/sync/ServerSync.h"
#include "net/http/BackEnd.h"
#include "ops/LoginRig.h"
#include "ops/PlaneTcpOp.h"

TEST_CASE_FIXTURE(LoginRig, "a refused first step stops the login, each refusal in its own way") {
    Connect();
    struct Case {
        std::string name;
        std::function<void(PlaneTcp::RespLoginStepOne&)> set;
        std::vector<bool> heard;
        bool loggedIn;
        std::string handlers;
    };
    const std::vector<Case> cases{
        {"other channel before ban", [](auto& r) { r.set_notsamechannel(true), r.set_inblack(true); }, {}, true, "118"},
        {"throttled, with an upload asked",
         [](auto& r) { r.set_currentlimited(true), r.set_needsync(true); },
         {false},
         true,
         "118"},
        {"a ban that is over", [](auto& r) { r.set_inblack(true), r.set_blockedendtime(1); }, {false}, false, "118"},
        {"another end point", [](auto& r) { r.set_endpoint("eu"); }, {}, true, "118"},
    };
    for (const Case& test : cases) {
        CAPTURE(test.name);
        server->requests.clear();
        heard.clear();
        // The case of the ban clears this flag, so it is set again or the next case would start
        // logged out.
        PlaneTcpOp::IsLogin = true;
        stepOne = {};
        stepOne.set_uuid("player-2");
        stepOne.set_endpoint("prefix");
        test.set(stepOne);
        PlaneTcpOp::LoginStepOne("open-2", [this](bool result) { heard.push_back(result); });
        REQUIRE(game.RunUntil([&] { return !server->requests.empty(); }));
        // The extra second gives a follow-up request time to appear; Handlers() must still show
        // 118 alone, even where the reply asks for an upload.
        game.RunSeconds(1);
        CHECK(heard == test.heard);
        CHECK(*PlaneTcpOp::IsLogin == test.loggedIn);
        CHECK(Handlers() == test.handlers);
        CHECK(*LoginState::WARZONE_PREFIX == stepOne.endpoint());
    }
    // The last case's end point, now held by ServerSync too.
    CHECK(Manager<ServerSync>().EndPoint() == "eu");
    CHECK(*BackEnd::IsCurrentLimited);
}
