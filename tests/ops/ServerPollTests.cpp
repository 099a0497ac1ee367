/*
 * Checks two things that the client sends on a schedule: the forced heartbeat, paced in real
 * seconds, and the mail poll, paced in frames. Both are judged by what has reached the scripted
 * server, with heartbeats counted among the raw frames and mail pulls among the requests.
 */
#include "engine/core/runtime/Time.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/NetConnecting.h"
#include "game/sync/Mailbox.h"
#include "ops/OpsRig.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Mail.pb.h"

using QN::Core::NetPacket;

namespace {

size_t HeartBeats(const ScriptedServer& server) {
    return std::ranges::count_if(server.frames,
                                 [](const NetPacket& frame) { return frame.Type == NetPacket::TYPE_HEARTBEAT; });
}

size_t MailPulls(const ScriptedServer& server) {
    return std::ranges::count_if(server.requests,
                                 [](const auto& request) { return request.header.handler() == PlaneTcp::PullEmails; });
}

}  // namespace

TEST_CASE_FIXTURE(OpsRig,
                  "the forced heartbeat beats every 9 real seconds, starts its count again, and stops after "
                  "the beat it waits for") {
    // The server's own beat would be echoed, so it is set far off.
    server->handshakeReply = R"({"code":200,"data":{"heartbeat":600}})";
    Connect();
    NetConnecting& connecting = Manager<NetConnecting>();
    const size_t before = HeartBeats(*server);
    // Scaled time stands still from here on, so the beats that still arrive must be paced by
    // unscaled time.
    Time::SetScale(0);

    connecting.StartForceHeartBeatWhenLoginNotComplete();
    CHECK(connecting.mForceHeartBeatWhenLoginNotCompleteValue_);
    // The checks at 8.8 s and 9.2 s enclose the 9 s mark, which leaves room for the length of a
    // frame.
    game.RunSeconds(8.8);
    CHECK(HeartBeats(*server) == before);
    game.RunSeconds(0.4);
    CHECK(HeartBeats(*server) == before + 1);
    CHECK(server->frames.back().Body.empty());
    game.RunSeconds(9);
    CHECK(HeartBeats(*server) == before + 2);

    game.RunSeconds(5);
    // The running wait is about 5 s old. If it went on, its beat would come some 4 s from now,
    // inside the 8.8 s that must stay silent.
    connecting.StartForceHeartBeatWhenLoginNotComplete();
    game.RunSeconds(8.8);
    CHECK(HeartBeats(*server) == before + 2);
    game.RunSeconds(0.4);
    CHECK(HeartBeats(*server) == before + 3);

    game.RunSeconds(4);
    // The stop falls about 4 s into a wait. That wait still ends with its beat, within the next 6
    // s, and the 30 s after it bring no other.
    connecting.StopForceHeartBeatWhenLoginNotComplete();
    CHECK_FALSE(connecting.mForceHeartBeatWhenLoginNotCompleteValue_);
    game.RunSeconds(6);
    CHECK(HeartBeats(*server) == before + 4);
    game.RunSeconds(30);
    CHECK(HeartBeats(*server) == before + 4);
}

TEST_CASE_FIXTURE(OpsRig, "the mail poll waits for more than 5400 frames and for the menu, then merges what is new") {
    Connect();
    MainMenuFlags& flags = Manager<MainMenuFlags>();
    Mailbox& box = Running<Mailbox>();
    auto held = std::make_shared<Email>();
    held->set_id("1");
    box.CheckEmails({held}, false);

    // Puts the last check that many frames back, tries the poll once and runs ten frames for the
    // request to arrive. It returns the total of pulls so far, so a result of 1 after two zeros
    // means that this try sent one.
    const auto poll = [&](int64_t framesAgo, bool menuReady) {
        box.mLastCheckEmailFrame = Time::FrameCount() - framesAgo;
        flags.IsCanCheckEmail = menuReady;
        flags.CheckEmailList();
        game.Step(10);
        return MailPulls(*server);
    };
    // An age equal to the interval is still too early. One frame more is enough, but only with the
    // menu ready.
    CHECK(poll(MainMenuFlags::CheckEmailInterval, true) == 0);
    CHECK(poll(MainMenuFlags::CheckEmailInterval + 1, false) == 0);
    CHECK(poll(MainMenuFlags::CheckEmailInterval + 1, true) == 1);
    // The poll itself starts the wait again, before any answer.
    flags.CheckEmailList();
    game.Step(10);
    CHECK(MailPulls(*server) == 1);

    PlaneTcp::RespPullEmails reply;
    reply.add_emals()->set_id("1");
    reply.add_emals()->set_id("2");
    server->Reply(server->requests.back(), reply);
    REQUIRE(game.RunUntil([&] { return box.NetEmails().size() == 2; }));
    // Mail 1 was already held, so the two mails in the reply add only mail 2, which goes to the
    // front.
    CHECK(box.NetEmails().front()->id() == "2");
}
