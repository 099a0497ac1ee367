#include <thread>

#include "net/NetSettings.h"
#include "net/TcpRig.h"

namespace {

/// A link that does not come back: nothing for 2 s, then the indicator, and at 7 s the window that offers to try again.
void ShowsIndicatorThenWindow(TcpRig& rig) {
    rig.game.RunSeconds(1.9);
    CHECK_FALSE(rig.host.connectingShown);
    rig.game.RunSeconds(5);
    CHECK((rig.host.connectingShown && rig.host.errorWindows.empty()));
    rig.game.RunSeconds(0.3);
    REQUIRE(rig.host.errorWindows.size() == 1);
    CHECK_FALSE((rig.host.connectingShown || rig.host.errorWindows[0].closeWhen()));
}

}  // namespace

TEST_CASE_FIXTURE(TcpRig, "a silent server is dropped after 23 seconds, and a queued request survives the reconnect") {
    EchoPurchases();
    Init();
    REQUIRE(game.RunUntil([&] { return tcp->IsCheckHearBeat(); }));
    host.loggedIn = true;
    const double start = Time::RealNow();
    REQUIRE(game.RunUntil([&] { return events[EventType::NetHeartBeatBroken] > 0; }, 30));
    CHECK(std::abs(Time::RealNow() - start - 23) < 0.02);

    BuyPlane(4);
    game.Step();
    CHECK_FALSE((tcp->IsConnect() || tcp->IsConnecting()));
    game.Step();
    CHECK(tcp->IsConnecting());
    game.RunSeconds(3);
    CHECK(outcomes == Lines{"gold 4"});
    CHECK(server->requests.size() == 1);
    CHECK(events[EventType::NetHeartBeatBroken] == 1);
    CHECK(events[EventType::HandleShakeComplete] == 2);
}

TEST_CASE_FIXTURE(TcpRig, "a lost link is made anew, and what was sent on it is not sent again") {
    LogIn();
    SentRequest();
    std::optional<ExpectedError> error;
    SUBCASE("closed") {
        server->Close();
    }
    SUBCASE("reset") {
        error.emplace("receive return SocketException:");
        server->Abort();
    }
    SUBCASE("a frame of type 9") {
        error.emplace("parse message header failed");
        server->SendFrame(9);
    }
    SUBCASE("another network") {
        host.NetWorkStatusChangeAction(2);
    }
    game.RunSeconds(21);
    // Made anew once after the loss, and once more when what was sent on the lost link times out.
    CHECK(events[EventType::HandleShakeComplete] == 3);
    CHECK(server->requests.size() == 1);
    CHECK(outcomes == Lines{"error 10000"});
    CHECK(host.errorWindows.empty());
}

TEST_CASE_FIXTURE(TcpRig, "a reconnect that fails shows the indicator, then a window whose button tries again") {
    LogIn();
    server->SetRefusing(true);
    server->Close();
    ShowsIndicatorThenWindow(*this);

    server->SetRefusing(false);
    host.errorWindows[0].confirm();
    game.RunSeconds(1);
    CHECK((tcp->IsCheckHearBeat() && host.errorWindows[0].closeWhen()));
}

TEST_CASE_FIXTURE(TcpRig,
                  "a reconnect whose handshake goes unanswered shows the window, which closes once it is answered") {
    EchoPurchases();
    LogIn();
    // The server takes the new link but, stopped, never answers on it.
    const std::string accepted = server->handshakeReply;
    server->handshakeReply.clear();
    server->Close();
    BuyPlane(3);
    ShowsIndicatorThenWindow(*this);
    CHECK(server->requests.empty());

    server->handshakeReply = accepted;
    host.errorWindows[0].confirm();
    REQUIRE(AwaitOutcomes(1));
    CHECK(outcomes == Lines{"gold 3"});
    CHECK(host.errorWindows[0].closeWhen());
    CHECK(host.errorWindows.size() == 1);
}

TEST_CASE_FIXTURE(TcpRig, "a lost link is left alone before the login, while paused, and offline") {
    LogIn();
    SUBCASE("not logged in") {
        host.loggedIn = false;
    }
    SUBCASE("out of focus") {
        tcp->Pause();
    }
    SUBCASE("paused") {
        game->SetPaused(true);
    }
    SUBCASE("offline") {
        host.online = false;
    }
    server->Close();
    game.RunSeconds(10);
    CHECK(server->connections == 1);
    CHECK(host.errorWindows.empty() == host.online);
    CHECK(std::ranges::count(host.tips, "39") == (host.online ? 0 : 2));
}

TEST_CASE_FIXTURE(TcpRig, "the server's name is looked up while the frames go on") {
    NetSettings::Current().host = "localhost";
    Init();
    CHECK(tcp->IsConnecting());
    for (int frame = 0; frame < 1000 && !tcp->IsCheckHearBeat(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(frame / 10));
        game.Step();
    }
    CHECK(tcp->IsCheckHearBeat());
}

TEST_CASE_FIXTURE(TcpRig, "a request lost with its link times out, and the indicator goes once the link is made anew") {
    LogIn();
    SentRequest();
    // Several lost together time out a frame apart, and the link is made anew once for them all.
    int lost = 1;
    SUBCASE("one") {}
    SUBCASE("two") {
        SentRequest();
        lost = 2;
    }
    server->Close();
    REQUIRE(game.RunUntil([&] { return events[EventType::HandleShakeComplete] == 2; }, 10));
    // The server goes on beating, so the link itself is never given up.
    const auto beat = [&](double seconds) {
        for (double waited = 0; waited < seconds; waited += 1) {
            server->SendFrame(NetPacket::TYPE_HEARTBEAT);
            game.RunSeconds(1);
        }
    };
    for (int second = 0; second < 25 && events[EventType::NetApiRequestTimeOut] < lost; ++second) beat(1);
    REQUIRE(events[EventType::NetApiRequestTimeOut] == lost);
    // The game hears of each, as the server may have served it.
    CHECK(host.repliesLost == lost);
    CHECK(host.connectingShown);
    // No reply will come for it, so nothing else would hide the indicator, which takes every touch.
    beat(10);
    CHECK(outcomes == Lines(lost, "error 10000"));
    CHECK_FALSE(host.connectingShown);
    CHECK(host.errorWindows.empty());
    CHECK(tcp->IsCheckHearBeat());
}
