#include "data/equipment/BaseEquipmentData.h"
#include "game/state/Wallet.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/sync/LoginState.h"
#include "game/sync/ServerSync.h"
#include "net/NetSettings.h"
#include "net/http/BackEnd.h"
#include "ops/OpsRig.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/session/Sync.pb.h"
#include "tables/Weapon.h"

namespace {

using Request = ScriptedServer::Request;

/// A server that knows one new account. Step one asks once for the upload of the local record.
struct LoginRig : OpsRig {
    LoginRig() {
        server->onRequest = [this](const Request& request) { Answer(request); };
    }

    void Answer(const Request& request) {
        switch (request.header.handler()) {
            case PlaneTcp::LoginStepOne:
                return server->Reply(request, stepOne);
            case PlaneTcp::UploadPersonData:
                stepOne.set_needsync(false);
                return server->Reply(request, PlaneTcp::RespUploadPersonData());
            case PlaneTcp::LoginStepTwo: {
                if (dropStepTwo > 0) {
                    --dropStepTwo;
                    return;
                }
                PlaneTcp::RespLoginStepTwo reply;
                reply.mutable_person()->set_gold(500);
                reply.mutable_person()->mutable_equipmentpackage();
                return server->Reply(request, reply);
            }
            case PlaneTcp::LoginStepTri: {
                PlaneTcp::RespLoginStepTri reply;
                reply.mutable_syncdata();
                return server->Reply(request, reply);
            }
            default:
                return;
        }
    }

    void LogIn() {
        Connect();
        PlaneTcpOp::LoginStepOne("open-1", [this](bool result) { heard.push_back(result); });
    }
    bool AwaitHeard(size_t count, double seconds = 10) {
        return game.RunUntil([&] { return heard.size() >= count; }, seconds);
    }

    PlaneTcp::RespLoginStepOne stepOne = [] {
        PlaneTcp::RespLoginStepOne reply;
        reply.set_uuid("player-1");
        reply.set_openid("open-1");
        reply.set_needsync(true);
        reply.set_syncversion(3);
        reply.mutable_lastlogintimestamp()->set_seconds(1'700'000'000);
        reply.set_currentdayovertime(1'700'040'000'000);
        reply.set_curdayweekindex(2);
        return reply;
    }();
    int dropStepTwo = 0;
    bool banned = false;
    std::vector<bool> heard;
};

}  // namespace

TEST_CASE_FIXTURE(LoginRig, "a new account uploads its record, logs in in three steps and wears the starter weapon") {
    LogIn();
    REQUIRE(AwaitHeard(1));
    game.RunSeconds(1);

    CHECK(Handlers() == "118,69,118,119,120");
    CHECK(heard == std::vector<bool>{true});
    CHECK(*PlaneTcpOp::IsLogin);
    CHECK(Manager<LoginState>().mLoginSuccess_);
    CHECK(BackEnd::UUID() == "player-1");
    CHECK(LoginState::LoginOpenID() == "open-1");
    CHECK(Manager<ServerSync>().SyncVersion() == 3);
    CHECK(Manager<LoginState>().mServerDayWeekIndex == 2);
    CHECK(Running<Wallet>().mGold == 500);
    const auto weapon = Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eWeapon);
    REQUIRE(weapon);
    CHECK(weapon->mDataTypeIndex_ == tables::Weapon::kNumber);
    CHECK(weapon->mDataIndex_ == tables::Weapon::row::PulseWhite);

    const auto upload = Parse<PlaneTcp::ReqUploadPersonData>(server->requests[1]);
    CHECK(upload.reqbase().uuid() == "player-1");
    CHECK(upload.has_person());
    const auto stepTwo = Parse<PlaneTcp::ReqLoginStepTwo>(server->requests[3]);
    CHECK(stepTwo.uuid() == "player-1");
    CHECK(stepTwo.loginstamp().empty());
    const auto first = Parse<PlaneTcp::ReqLoginStepOne>(server->requests[0]);
    CHECK(first.openid() == "open-1");
    CHECK(first.apiversion() == 38001);
    CHECK_FALSE(first.bcitizen());
}

TEST_CASE_FIXTURE(LoginRig, "an unanswered step waits twenty seconds, pauses five, reconnects and asks again") {
    stepOne.set_needsync(false);
    dropStepTwo = 1;
    LogIn();
    REQUIRE(game.RunUntil([&] { return Handlers() == "118,119"; }));
    const double asked = Time::RealNow();
    const int connections = server->connections;

    REQUIRE(AwaitHeard(1, 40));
    CHECK(Handlers() == "118,119,119,120");
    CHECK(server->connections == connections + 1);
    const double again = static_cast<double>(server->requests[2].frame) / Time::kFramesPerSecond;
    CHECK(again - asked > 25);
    CHECK(again - asked < 27);
    CHECK(heard == std::vector<bool>{true});
}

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
        PlaneTcpOp::IsLogin = true;
        stepOne = {};
        stepOne.set_uuid("player-2");
        stepOne.set_endpoint("prefix");
        test.set(stepOne);
        PlaneTcpOp::LoginStepOne("open-2", [this](bool result) { heard.push_back(result); });
        REQUIRE(game.RunUntil([&] { return !server->requests.empty(); }));
        game.RunSeconds(1);
        CHECK(heard == test.heard);
        CHECK(*PlaneTcpOp::IsLogin == test.loggedIn);
        CHECK(Handlers() == test.handlers);
        CHECK(*LoginState::WARZONE_PREFIX == stepOne.endpoint());
    }
    CHECK(Manager<ServerSync>().EndPoint() == "eu");
    CHECK(*BackEnd::IsCurrentLimited);
}

TEST_CASE("the release notes are the player's language's, else English's, else none") {
    constexpr std::string_view notes = R"({"en":["New planes"],"fr":["Nouveaux avions"],"de":[]})";
    struct Case {
        std::string json, language, message;
    };
    for (const auto& [json, language, message] : {
             Case{std::string(notes), "fr", "Nouveaux avions"},
             Case{std::string(notes), "es", "New planes"},
             Case{std::string(notes), "de", "New planes"},
             Case{R"({"fr":["x"]})", "de", ""},
             Case{R"({"en":["a"],"fr":[3]})", "fr", ""},
             Case{"not json", "en", ""},
         }) {
        CAPTURE(json);
        CAPTURE(language);
        CHECK(PlaneTcpOp::UpdateMessageIn(json, language) == message);
    }
}

TEST_CASE_FIXTURE(LoginRig, "the old login in one step merges the record it brings, and a ban refuses it") {
    server->onRequest = [this](const Request& request) {
        PlaneTcp::RespLogin reply;
        reply.set_uuid("player-3");
        reply.set_syncversion(9);
        reply.set_inblack(banned);
        reply.mutable_syncdata()->mutable_person()->set_gold(321);
        server->Reply(request, reply);
    };
    Connect();
    PlaneTcpOp::Login("", [this](bool result) { heard.push_back(result); });
    REQUIRE(AwaitHeard(1));
    CHECK(heard == std::vector<bool>{true});
    CHECK(*PlaneTcpOp::IsLogin);
    CHECK(Running<Wallet>().mGold == 321);
    CHECK(Manager<ServerSync>().SyncVersion() == 9);
    CHECK(server->requests.front().header.handler() == PlaneTcp::Login);

    banned = true;
    PlaneTcpOp::Login("", [this](bool result) { heard.push_back(result); });
    REQUIRE(AwaitHeard(2));
    CHECK(heard == std::vector<bool>{true, false});
    CHECK(*LoginState::BlackShowUid == "player-3");
}

TEST_CASE_FIXTURE(LoginRig, "a first step that names another region logs in again on that region's server") {
    Connect();
    // The region's name goes before the server's host name: "127.0.0." before "1" is this same server.
    NetSettings::Current().host = "1";
    stepOne.set_needsync(false);
    stepOne.set_endpoint("127.0.0.");
    LogIn();
    REQUIRE(AwaitHeard(1));
    CHECK(heard == std::vector<bool>{true});
    CHECK(server->connections == 2);
    CHECK(Manager<ServerSync>().EndPoint() == "127.0.0.");
    CHECK(Handlers() == "118,118,119,120");
}
