#include "net/TcpRig.h"
#include "net/link/NetConnector.h"

// A battle flown again meets its link as its record says: the game acts on a loss that no socket had, and its retry
// touches none.
TEST_CASE_FIXTURE(TcpRig,
                  "a fed link lost and found again asks to connect, holds a request back until it is back, and "
                  "leaves the socket up throughout") {
    EchoPurchases();
    LogIn();
    const int handshakes = events[EventType::HandleShakeComplete];
    tcp->FollowFedLink();
    tcp->FeedLinkEvent(PlaneTcpMgr::LinkEvent::eDropped);
    tcp->FeedLinkState({});
    BuyPlane(3);
    // Nothing for 2 s, then the indicator, and at 7 s the window that offers to try again, as for a lost socket.
    game.RunSeconds(1.9);
    CHECK_FALSE(host.connectingShown);
    game.RunSeconds(5.4);
    REQUIRE(host.errorWindows.size() == 1);
    CHECK_FALSE(host.errorWindows[0].closeWhen());
    CHECK(server->requests.empty());

    host.errorWindows[0].confirm();
    game.RunSeconds(1);
    CHECK(outcomes.empty());
    tcp->FeedLinkState({.connected = true, .connecting = false, .handshaken = true});
    REQUIRE(AwaitOutcomes(1));
    CHECK(outcomes == Lines{"gold 3"});
    CHECK(host.errorWindows[0].closeWhen());
    CHECK(QN::Core::NetConnector::I().IsConnected());
    CHECK(events[EventType::HandleShakeComplete] == handshakes);
    CHECK(events[EventType::NetDisconnected] == 0);
    tcp->StopFedLink();
}
