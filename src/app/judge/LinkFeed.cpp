/*
 * Translates a record's link events into calls on the game's TCP manager, which follows the fed
 * link from the first event until End; with no manager, both functions do nothing.
 */
#include "app/judge/LinkFeed.h"

#include "net/PlaneTcpMgr.h"

namespace link_feed {

using battle_record::Link;

void Feed(const battle_record::Event& event) {
    const auto tcp = PlaneTcpMgr::GetInstance();
    if (!tcp) return;
    tcp->FollowFedLink();
    switch (static_cast<Link>(event.what)) {
        case Link::eState:
            // The whole state travels in the bits of x, not as a change: a clear bit feeds false,
            // so x = 0 feeds all three flags as false.
            return tcp->FeedLinkState({.connected = (event.x & battle_record::kLinkConnected) != 0,
                                       .connecting = (event.x & battle_record::kLinkConnecting) != 0,
                                       .handshaken = (event.x & battle_record::kLinkHandshaken) != 0});
        case Link::eConnectFailed:
            return tcp->FeedLinkEvent(PlaneTcpMgr::LinkEvent::eConnectFailed);
        case Link::eDropped:
            return tcp->FeedLinkEvent(PlaneTcpMgr::LinkEvent::eDropped);
        case Link::eHeartbeatLost:
            return tcp->FeedLinkEvent(PlaneTcpMgr::LinkEvent::eHeartbeatLost);
    }
}

void End() {
    if (const auto tcp = PlaneTcpMgr::GetInstance()) tcp->StopFedLink();
}

}  // namespace link_feed
