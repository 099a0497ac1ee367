// Which of the game server's links gives way when a newcomer finds the shares used up: a link that waits for its login
// by its address and its age, and a logged-in one by what it does.

#include "backend/transport/LinkRoom.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "backend/core/LinkShares.h"
#include "backend/transport/GameConnection.h"
#include "backend/transport/GameServer.h"
#include "engine/core/base/Log.h"

namespace backend {
namespace {

using engine::Log;
using link_room::Links;

/// The links of an account that holds a newer one, the oldest first. A device that comes back after a lost link speaks
/// on its newest; the others hold nothing for it, however many it opens.
Links Superseded(const Links& links, const Links& all) {
    std::unordered_map<std::string, const GameConnection*> newest;
    for (const auto& link : all) {
        if (link->AccountUuid().empty()) continue;
        const GameConnection*& known = newest[link->AccountUuid()];
        if (!known || link->Started() >= known->Started()) known = link.get();
    }
    Links older;
    for (const auto& link : links) {
        if (!link->AccountUuid().empty() && newest[link->AccountUuid()] != link.get()) older.push_back(link);
    }
    std::ranges::stable_sort(older, {}, [](const auto& link) { return link->Started(); });
    return older;
}

/// The logged-in links, the one whose account has asked for nothing for longest first: a player who plays asks for
/// something every few seconds, and an account that was logged in only to hold a link asks for nothing. Heartbeats
/// count for nothing here, since every link answers them.
Links Quietest(const Links& all) {
    Links logged;
    for (const auto& link : all) {
        if (!link->AccountUuid().empty()) logged.push_back(link);
    }
    std::ranges::stable_sort(logged, {}, [](const auto& link) { return link->LastAsked(); });
    return logged;
}

}  // namespace

namespace link_room {

Links Waiting(Links links) {
    std::erase_if(links, [](const auto& link) { return !link->WaitingSince(); });
    std::ranges::stable_sort(links, {}, [](const auto& link) { return *link->WaitingSince(); });
    return links;
}

}  // namespace link_room

bool GameServer::Admits(const std::string& address) {
    if (mArrivals_.Admit(address, mClock_())) return true;
    Log::Warning("The game server turns away a link from {}: the address opens links faster than players do", address);
    return false;
}

bool GameServer::MakeLinkRoom(const std::string& address) {
    Links all;
    Links own;
    Links unlogged;
    std::vector<link_shares::Waiting> waiting;
    for (const std::weak_ptr<GameConnection>& link : mConnections_) {
        const auto connection = link.lock();
        if (!connection || !connection->IsOpen()) continue;
        all.push_back(connection);
        if (connection->Address() == address) own.push_back(connection);
        if (connection->AccountUuid().empty()) {
            unlogged.push_back(connection);
            waiting.push_back({connection->Address(), connection->Started()});
        }
    }
    const auto giveWay = [](const std::shared_ptr<GameConnection>& link) {
        Log::Info("The game server closes a link from {} to make room", link->Address());
        link->Close();
        return true;
    };
    // An address holds a small share of the links that wait for a login: its own longest waiting makes room.
    if (const auto oldest = link_shares::OldestOf(waiting, address);
        oldest && link_shares::CountOf(waiting, address) >= kMostWaitingPerAddress) {
        return giveWay(unlogged[*oldest]);
    }
    const bool ownFull = own.size() >= kMostLinksPerAddress;
    if (!ownFull && all.size() < kMostLinks) return true;
    // One link that gives way must make room on both counts when the address's share is used up.
    if (ownFull) {
        Links pool = link_room::Waiting(own);
        if (pool.empty()) pool = Superseded(own, all);
        return !pool.empty() && giveWay(pool.front());
    }
    // Of the whole server's: a link that waits for its login, of the address that holds the most of those; then one
    // that waits for the rest of a frame, an account's older link, and at last the logged-in account that has asked
    // for nothing for longest.
    if (const auto chosen = link_shares::WaitingToGo(waiting)) return giveWay(unlogged[*chosen]);
    Links pool = link_room::Waiting(all);
    if (pool.empty()) pool = Superseded(all, all);
    if (pool.empty()) pool = Quietest(all);
    return !pool.empty() && giveWay(pool.front());
}

}  // namespace backend
