/*
 * Runs whole logins against the server of LoginRig and checks the order of the requests, the state
 * that a login leaves behind and the result that the callback hears. Handlers gives the handler
 * numbers of all requests so far, joined by commas, so one string comparison shows which steps
 * ran, were repeated or were left out. The release notes are tested apart, as a plain function
 * that needs no server.
 */
#include "data/equipment/BaseEquipmentData.h"
#include "game/state/Wallet.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/sync/LoginState.h"
#include "game/sync/ServerSync.h"
#include "net/NetSettings.h"
#include "net/http/BackEnd.h"
#include "ops/LoginRig.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/session/Sync.pb.h"
#include "tables/Weapon.h"

using Request = ScriptedServer::Request;

TEST_CASE_FIXTURE(LoginRig, "a new account uploads its record, logs in in three steps and wears the starter weapon") {
    LogIn();
    REQUIRE(AwaitHeard(1));
    game.RunSeconds(1);

    // Step one asks for the upload (69), so step one runs a second time before steps two and
    // three. The positions in this list are the indices into server->requests below: 1 is the
    // upload and 3 is step two.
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
    // Leaves the upload out, so the list of handlers starts with a single step one.
    stepOne.set_needsync(false);
    dropStepTwo = 1;
    LogIn();
    REQUIRE(game.RunUntil([&] { return Handlers() == "118,119"; }));
    // Taken as soon as the first step two has arrived, so the pause measured below starts from
    // there.
    const double asked = Time::RealNow();
    const int connections = server->connections;

    REQUIRE(AwaitHeard(1, 40));
    CHECK(Handlers() == "118,119,119,120");
    CHECK(server->connections == connections + 1);
    // Request 2 is the repeated step two. Its frame number is turned into seconds to compare with
    // the clock value above: 20 of waiting and 5 of pause give 25, and up to 2 more are left for
    // the reconnect.
    const double again = static_cast<double>(server->requests[2].frame) / Time::kFramesPerSecond;
    CHECK(again - asked > 25);
    CHECK(again - asked < 27);
    CHECK(heard == std::vector<bool>{true});
}

TEST_CASE("the release notes are the player's language's, else English's, else none") {
    constexpr std::string_view notes = R"({"en":["New planes"],"fr":["Nouveaux avions"],"de":[]})";
    struct Case {
        std::string json, language, message;
    };
    // An absent language (es) and an empty list (de) both fall back to English. An entry that is
    // not a string, as in [3], gives no message at all, even though English has one, and so does
    // text that is not JSON.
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
    // Replaces the answers of the rig. The flag is read for each request, so setting it between
    // the two logins below changes only the second reply.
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
    // The refused login still keeps the id from the reply.
    CHECK(*LoginState::BlackShowUid == "player-3");
}

TEST_CASE_FIXTURE(LoginRig, "a first step that names another region logs in again on that region's server") {
    // Connects while the host is still the full address; "1" alone, set below, only works with the
    // region's name before it.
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
    // Step one goes once on each link. The second reply names the same region again, but the login
    // then moves on to steps two and three and does not switch once more.
    CHECK(Handlers() == "118,118,119,120");
}
