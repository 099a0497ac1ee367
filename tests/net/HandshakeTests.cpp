/*
 * Runs the client's handshake against a scripted server and checks the frames sent, the events
 * raised and what becomes of requests made around it. A case sets its reply or settings first,
 * then connects through LogIn or Init. The server's frames list holds what the client sent: the
 * handshake, then its acknowledgement, so later counts start from two.
 */
#include <nlohmann/json.hpp>

#include "net/NetSettings.h"
#include "net/TcpRig.h"
#include "net/tcp/LoginInfo.h"
#include "net/tcp/NetDispatcher.h"
#include "net/wire/Base64.h"

TEST_CASE_FIXTURE(TcpRig, "the handshake is signed, keeps its secrets, and is acknowledged once") {
    const LogWatch log;
    QN::Core::LoginInfo::I().Lang = "en";
    QN::Core::LoginInfo::I().Model = "Test \"Phone\"";
    LogIn();

    REQUIRE(server->frames.size() == 2);
    // The ordered parse keeps the keys as sent, so the check below pins their order as well as
    // their names.
    const auto map = nlohmann::ordered_json::parse(server->frames[0].Body);
    Lines keys;
    for (const auto& entry : map.items()) keys.push_back(entry.key());
    CHECK(Join(keys, " ") ==
          "lang model session token handshake_type jsonVersion vipTag timeZoneOffes newSilverVipTag newGoldVipTag "
          "timestamp");
    CHECK((map["handshake_type"] == 0 && map["jsonVersion"] == "slg13" && map["timeZoneOffes"] == "0"));
    CHECK((server->frames[1].Type == 3 && server->frames[1].Length == 0));
    CHECK(events[EventType::HandleShakeComplete] == 1);

    CHECK(server->sessionKey.size() == 10);
    CHECK(server->token.size() == 36);
    const std::string seen = Join(log.Lines(), "\n") + server->frames[0].Body;
    // The session key is also sought as Base64, since raw bytes could reach the log or the body in
    // that form.
    for (const std::string& secret : {server->token, server->sessionKey, wire::ToBase64(server->sessionKey)}) {
        CHECK_FALSE(Contains(seen, secret));
    }
}

TEST_CASE("the handshake's time zone leaves daylight saving out") {
    constexpr int64_t kJuly2026 = 1'783'000'000;
    // In July New York's clocks run at -4 h, so -5 h can only be the standard offset.
    CHECK(TimeZone::Named("America/New_York").StandardOffset(kJuly2026) == -5 * 3600);
    CHECK(TimeZone::Named("Asia/Singapore").StandardOffset(kJuly2026) == 8 * 3600);
}

TEST_CASE_FIXTURE(TcpRig, "only a reply with code 200 and a heartbeat lets requests through") {
    // Declared outside the subcases so that an expected error outlives its block and still stands
    // while the game runs.
    std::optional<ExpectedError> error;
    int completed = 0;
    int failed = 0;
    SUBCASE("numbers as text") {
        server->handshakeReply = R"({"code":"200","data":{"heartbeat":"2147483647"}})";
        completed = 1;
    }
    SUBCASE("refused") {
        server->handshakeReply = R"({"code":500,"data":{"heartbeat":10}})";
        failed = 1;
    }
    SUBCASE("no JSON") {
        server->handshakeReply = "\xFF{";
        failed = 1;
    }
    SUBCASE("nested without end") {
        // The brackets balance, so depth alone is the trouble: 200,000 levels could exhaust the
        // stack of a parser that recurses.
        server->handshakeReply = R"({"code":)" + std::string(200'000, '[') + std::string(200'000, ']') + '}';
        failed = 1;
    }
    SUBCASE("no heartbeat") {
        // Code 200 with a heartbeat of 0 raises neither event; only the logged error tells of it.
        server->handshakeReply = R"({"code":200,"data":{"heartbeat":0}})";
        error.emplace("parse heartbeat error");
    }
    // Bought before connecting, so a request is already waiting when the reply comes.
    BuyPlane();
    Init();
    game.RunSeconds(3);
    CHECK(events[EventType::HandleShakeComplete] == completed);
    CHECK(events[EventType::HandleShakeFailed] == failed);
    // Success gives three frames: handshake, acknowledgement and purchase. Otherwise the handshake
    // stands alone and the purchase stays unsent.
    CHECK(server->frames.size() == 1 + 2 * completed);
}

TEST_CASE_FIXTURE(TcpRig, "without a usable public key, no handshake is sent and a request fails") {
    NetSettings::Current().publicKey.clear();
    const ExpectedError missing("init failed.(4)"), noKey("init failed.(2)"), unsent("key:[session] value is null.");
    Init();
    game.RunSeconds(3);
    CHECK(server->frames.empty());
    CHECK(events[EventType::HandleShakeFailed] == 1);

    const ExpectedError fatal("send msg fatal.");
    BuyPlane();
    server->SendFrame(NetPacket::TYPE_HEARTBEAT);
    REQUIRE(AwaitOutcomes(1));
    // The request must end with an error of its own, not wait for a handshake that cannot come.
    CHECK(outcomes == Lines{"error 10001"});
    CHECK_FALSE(host.connectingShown);
}

TEST_CASE_FIXTURE(TcpRig, "with no server to connect to, the connect fails and the player is asked") {
    NetSettings::Current().host.clear();
    host.loggedIn = true;
    const ExpectedError none("no server to connect to");
    Init();
    game.Step(1);
    CHECK(events[EventType::NetConnectFailed] >= 1);
    game.RunSeconds(8);
    // Two failed attempts in this time still lead to a single window.
    CHECK(none.Count() == 2);
    CHECK(host.errorWindows.size() == 1);
}

TEST_CASE_FIXTURE(TcpRig, "heartbeats are echoed, and data counts as a sign of life too") {
    LogIn();
    server->SendFrame(NetPacket::TYPE_HEARTBEAT);
    // No more heartbeats come in this minute, so the pushes alone must keep the link from counting
    // as broken.
    for (int i = 0; i < 3; ++i) {
        game.RunSeconds(20);
        server->Push(10000, PlaneTcp::RespBase());
    }
    CHECK(events[EventType::NetHeartBeatBroken] == 0);
    REQUIRE(server->frames.size() == 3);
    CHECK((server->frames[2].Type == 1 && server->frames[2].Length == 0));
}

TEST_CASE_FIXTURE(TcpRig, "a flood of frames is taken fifty at a time, while the rest waits in the socket") {
    LogIn();
    constexpr size_t kFlood = 3000;
    for (size_t i = 0; i < kFlood; ++i) server->SendFrame(NetPacket::TYPE_HEARTBEAT);
    game.Step(2);
    // Two handshake frames plus at most fifty echoes.
    CHECK(server->frames.size() <= 2 + 50);
    CHECK(QN::Core::NetDispatcher::I().WaitingCount() <= QN::Core::NetDispatcher::kMaxWaitingFrames);
    // All 3000 echoes must come in the end, 3002 frames in total, so holding back may delay frames
    // but not lose them.
    CHECK(game.RunUntil([&] { return server->frames.size() == 2 + kFlood; }, 60));
}
