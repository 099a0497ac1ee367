/*
 * Takes client links from the acceptor, shares pushes out among them and drives their timers. A
 * new socket passes the address checks in TakeLink, becomes a GameConnection and joins
 * mConnections_, the list that the other methods walk. That list holds weak pointers, and a closed
 * link may stay in it for a while, so a pass locks an entry and tests IsOpen before it counts or
 * sends. Tick has to be called regularly, since posted pushes go out and dead entries are dropped
 * there.
 */
#include "backend/transport/GameServer.h"

#include <fmt/format.h>
#include <algorithm>
#include <asio/ip/address.hpp>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "backend/core/Pushes.h"
#include "backend/core/Service.h"
#include "backend/transport/GameConnection.h"
#include "backend/transport/LinkRoom.h"
#include "engine/core/base/Log.h"

namespace backend {
namespace {

using engine::Log;
using link_room::Links;

}  // namespace

GameServer::GameServer(asio::io_context& io, Service& service, wire::RsaKey key, const std::string& address, int port,
                       Clock heartbeatClock, Clock clock)
    : mIo_(io),
      mAcceptor_(io, "the game server", address, port),
      mService_(service),
      mKey_(std::move(key)),
      mClock_(std::move(heartbeatClock)),
      mUtc_(std::move(clock)) {
    // Read back from the acceptor, because port 0 in the argument means that the system picks one.
    mPort_ = mAcceptor_.Port();
    // Started in the body, once the members are built: TakeLink reads the heartbeat clock through
    // Admits.
    mAcceptor_.Start(
        [this](asio::ip::tcp::socket socket, const std::string& address) { TakeLink(std::move(socket), address); });
}

GameServer::~GameServer() {
    // Links were given a reference to this server, so they are closed while its members are still
    // whole.
    CloseAll();
    mAcceptor_.Close();
}

void GameServer::TakeLink(asio::ip::tcp::socket socket, const std::string& address) {
    // Admits comes first, so that an address refused for its pace does not cost a waiting link its
    // place in MakeLinkRoom.
    if (!Admits(address) || !MakeLinkRoom(address)) {
        Log::Warning("The game server turns away a link from {}: it holds as many as it may", address);
        asio::error_code ignored;
        std::ignore = socket.close(ignored);
        return;
    }
    socket.set_option(asio::ip::tcp::no_delay(true));
    asio::error_code unbounded;
    // The error_code overload keeps a refused buffer size from throwing; the link then goes on
    // with the size it has.
    std::ignore = socket.set_option(asio::socket_base::send_buffer_size(GameConnection::kSendBufferBytes), unbounded);
    auto connection = std::make_shared<GameConnection>(*this, std::move(socket), address);
    mConnections_.push_back(connection);
    connection->Start();
}

bool GameServer::MakeByteRoom(GameConnection& asking, size_t bytes) {
    Links own;
    // The sum starts with the bytes asked for and adds what the address's open links already
    // buffer. With 30 MiB held and 4 MiB asked, 34 passes the limit of 32, and closing a waiting
    // link that holds 3 brings it to 31, which is enough.
    size_t held = bytes;
    for (const std::weak_ptr<GameConnection>& link : mConnections_) {
        const auto connection = link.lock();
        if (!connection || !connection->IsOpen() || connection->Address() != asking.Address()) continue;
        own.push_back(connection);
        held += connection->BufferedBytes();
    }
    if (held <= kMostBytesPerAddress) return true;
    for (const auto& connection : link_room::Waiting(own)) {
        Log::Info("The game server closes a link from {} that holds part of a frame, to make room",
                  connection->Address());
        held -= connection->BufferedBytes();
        connection->Close();
        // Tested before the limit: once the asking link itself is closed, the caller must hear
        // false even if the rest now fits.
        if (connection.get() == &asking) return false;
        if (held <= kMostBytesPerAddress) return true;
    }
    Log::Warning("The game server drops a link from {}: its address holds too much", asking.Address());
    asking.Close();
    return false;
}

void GameServer::Tick() {
    for (const Push& push : mService_.TakePosted()) Deliver(push);
    const int64_t now = mClock_();
    mConnections_.remove_if([](const std::weak_ptr<GameConnection>& link) { return link.expired(); });
    for (const std::weak_ptr<GameConnection>& link : mConnections_) {
        if (const auto connection = link.lock()) connection->Tick(now);
    }
}

size_t GameServer::ConnectionCount() const {
    size_t open = 0;
    for (const std::weak_ptr<GameConnection>& link : mConnections_) {
        const auto connection = link.lock();
        open += connection && connection->IsOpen();
    }
    return open;
}

// The closing link must already answer false to IsOpen, or IsOnline would find it and LinkLost
// would not be called.
void GameServer::OnLinkClosed(const std::string& uuid) {
    if (!IsOnline(uuid)) mService_.LinkLost(uuid);
}

// An account with two open links gets the push on both, and both are counted.
size_t GameServer::Deliver(const Push& push) {
    size_t sent = 0;
    for (const std::weak_ptr<GameConnection>& link : mConnections_) {
        const auto connection = link.lock();
        if (!connection || !connection->IsOpen() || connection->AccountUuid().empty()) continue;
        if (std::find(push.accounts.begin(), push.accounts.end(), connection->AccountUuid()) == push.accounts.end()) {
            continue;
        }
        connection->SendPush(push);
        ++sent;
    }
    return sent;
}

bool GameServer::IsOnline(const std::string& uuid) const {
    for (const std::weak_ptr<GameConnection>& link : mConnections_) {
        const auto connection = link.lock();
        if (connection && connection->IsOpen() && connection->AccountUuid() == uuid) return true;
    }
    return false;
}

void GameServer::CloseAll() {
    for (const std::weak_ptr<GameConnection>& link : mConnections_) {
        if (const auto connection = link.lock()) connection->Close();
    }
}

}  // namespace backend
