/*
 * Follows single requests over the TCP session, from the queue to the callback. The rig plays the
 * caller and notes each result in outcomes as "gold n" or "error n", while the scripted server
 * records what arrives and answers only as the test tells it to. Frames have to be run between
 * sending and checking, since both directions move with them. Several cases send something that
 * must have no effect and then compare the whole list, so that an extra callback fails the test.
 */
#include "net/TcpRig.h"
#include "net/tcp/TimeMgr.h"
#include "net/wire/Md5.h"
#include "net/wire/Xxtea.h"
#include "protocol/MessageBody.h"
#include "protocol/tcp/session/Notices.pb.h"

TEST_CASE_FIXTURE(TcpRig, "requests leave after two seconds, one a frame and in order, also after a reset") {
    EchoPurchases();
    Init();
    tcp->Reset();
    Init();
    for (uint32_t index = 1; index <= 7; ++index) BuyPlane(index);
    REQUIRE(AwaitOutcomes(7));

    CHECK(Join(outcomes, ",") == "gold 1,gold 2,gold 3,gold 4,gold 5,gold 6,gold 7");
    // At 60 frames a second, two seconds are 120 frames. The seventh request then leaves six
    // frames after the first, which means one in each frame.
    CHECK(server->requests[0].frame >= 120);
    CHECK(server->requests[6].frame == server->requests[0].frame + 6);
    CHECK(wire::ToHex(server->requests[6].plain) == "04001007180d0807");
    CHECK_FALSE(host.connectingShown);
}

TEST_CASE_FIXTURE(TcpRig, "a request leaves as it stood when queued, whether its caller keeps it or hands it over") {
    EchoPurchases();
    Init();
    PlaneTcp::ReqBuyPlane kept, handed;
    kept.set_planeindex(3);
    handed.set_planeindex(5);
    tcp->Request<PlaneTcp::RespBuyPlane>(kept, Outcome());
    // The message was already encoded when it was queued, so this change must not reach the
    // server: the reply is still "gold 3".
    kept.set_planeindex(9);
    tcp->Request<PlaneTcp::RespBuyPlane>(std::move(handed), Outcome());
    REQUIRE(AwaitOutcomes(2));
    CHECK(outcomes == Lines{"gold 3", "gold 5"});
}

TEST_CASE_FIXTURE(TcpRig, "an unanswered request fails after twenty real seconds, and its late reply does nothing") {
    LogIn();
    // Game time now stands still, so only a time-out that counts real seconds can pass.
    Time::SetScale(0);
    const auto request = SentRequest();
    server->SendFrame(NetPacket::TYPE_HEARTBEAT);
    game.RunSeconds(19.9);
    CHECK(outcomes.empty());
    game.RunSeconds(0.2);
    CHECK(events[EventType::NetApiRequestTimeOut] == 1);
    CHECK(host.connectingShown);

    // The request has failed already. Were it still registered, this reply would add "gold 1" to
    // the list.
    server->Reply(request, Gold(1));
    game.Step(3);
    CHECK(outcomes == Lines{"error 10000"});
}

TEST_CASE_FIXTURE(TcpRig, "an error reply fails the request, with a tip unless its code is a quiet one") {
    LogIn();
    const ExpectedError logged("handler:13,name:PlaneTcp.ReqBuyPlane,error code:");
    // All four requests fail, but 68 and 9527 are quiet. The other two show a tip with the code
    // and the user's id, or UnKnownUid where the server sends none.
    server->Refuse(SentRequest(), 68);
    server->Refuse(SentRequest(), 9527);
    server->Refuse(SentRequest(), 42);
    server->Refuse(SentRequest(), 43, "u7");
    REQUIRE(AwaitOutcomes(4));
    CHECK(outcomes == Lines{"error 68", "error 9527", "error 42", "error 43"});
    CHECK(host.tips == Lines{"42\n<size=20>(UID:UnKnownUid)</size>", "43\n<size=20>(UID:u7)</size>"});
}

TEST_CASE_FIXTURE(TcpRig, "a reply of no known class fails with 4010, and one of another class with 10001") {
    LogIn();
    const ExpectedError noClass("[ProtosMgr]"), logged("handler:19,name:19,error code:4010");
    // No class is known for 19, which gives 4010. For 2 there is one, but not the class the caller
    // waits for, which gives 10001.
    for (const uint32_t handler : {19, 2}) {
        auto request = SentRequest();
        request.header.set_handler(handler);
        server->Reply(request, Gold(0));
    }
    REQUIRE(AwaitOutcomes(2));
    CHECK(outcomes == Lines{"error 4010", "error 10001"});
    CHECK(host.tracked == Lines{"proto_parse_failed"});
}

TEST_CASE_FIXTURE(TcpRig, "a reply that comes byte by byte arrives once, and sets the clock") {
    LogIn();
    CHECK(QN::Core::TimeMgr::Now() == TestEngine::kStartUtcMillis / 1000 + 2);
    for (const char byte : server->DataBytes(ScriptedServer::ReplyHeader(SentRequest()), Gold(5))) {
        // Checked before each byte, the last one included, so nothing may be delivered from an
        // incomplete frame.
        CHECK(outcomes.empty());
        server->SendBytes({&byte, 1});
        game.Step();
    }
    game.RunSeconds(2.5);
    CHECK(outcomes == Lines{"gold 5"});
    CHECK(QN::Core::TimeMgr::Timestamp() == 1'700'000'002'500);
}

TEST_CASE_FIXTURE(TcpRig, "frames with unreadable headers are dropped, and a plain body is understood") {
    LogIn();
    const auto request = SentRequest();
    const ExpectedError dropped("unreadable header");
    // The s suffix makes strings with a length of their own; a plain literal would end at its zero
    // byte.
    for (const std::string& body : {""s, "\x01"s, "\xFF\xFF\x08"s, "\x02\0\xFF\xFF"s}) {
        server->SendFrame(NetPacket::TYPE_DATA, wire::XxteaEncrypt(body, server->sessionKey));
    }
    // This body is not encrypted, unlike those above, and must still find its request.
    server->SendFrame(NetPacket::TYPE_DATA, QN::Core::EncodeBody(ScriptedServer::ReplyHeader(request), Gold(3)));
    REQUIRE(AwaitOutcomes(1));
    CHECK(dropped.Count() == 4);
    CHECK(outcomes == Lines{"gold 3"});
}

TEST_CASE_FIXTURE(TcpRig, "a push reaches the latest process of its class, which may reset everything") {
    using PlaneTcp::NotifyNewEmail;
    LogIn();
    const auto pending = SentRequest();
    tcp->RegisterNotify<NotifyNewEmail>({[&](auto*, auto&, auto&) { outcomes.push_back("replaced"); }});
    // Registering the same class again replaces the first process, so "replaced" must never
    // appear.
    tcp->RegisterNotify<NotifyNewEmail>({[&](auto*, auto&, auto&) {
                                             // The reset comes while a push is being handled, with
                                             // another push and a reply still to follow. Neither
                                             // may call back afterwards.
                                             tcp->Reset();
                                             outcomes.push_back("mail");
                                         },
                                         [&](auto*, auto& error, auto&) { outcomes.push_back(error.msg()); }});

    const ExpectedError noRequest("[ProtosMgr]"), undecodable("error code:4010");
    server->SendFrame(NetPacket::TYPE_DATA, wire::XxteaEncrypt("\x05\0\x08\x02\x18\x90\x4E\xFF"s, server->sessionKey));
    server->Push(10000, NotifyNewEmail());
    server->Push(10000, NotifyNewEmail());
    server->Reply(pending, Gold(1));
    // Longer than the twenty seconds a request may wait, so a pending one that outlived the reset
    // would show as an error.
    game.RunSeconds(30);
    CHECK(outcomes == Lines{"Message Null", "mail"});
}
