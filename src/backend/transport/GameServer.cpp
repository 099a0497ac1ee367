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
#include "engine/core/base/Log.h"

namespace backend {
namespace {

using engine::Log;
using Links = std::vector<std::shared_ptr<GameConnection>>;

/// Out of file descriptors, an accept fails at once: it is tried again a little later rather than in a tight loop.
constexpr auto kAcceptRetry = std::chrono::milliseconds(100);

std::string AddressOf(const asio::ip::tcp::socket& socket) {
    asio::error_code error;
    const auto peer = socket.remote_endpoint(error);
    return error ? std::string() : peer.address().to_string();
}

/// Those that wait on their peers, the longest waiting first.
Links Waiting(Links links) {
    std::erase_if(links, [](const auto& link) { return !link->WaitingSince(); });
    std::ranges::stable_sort(links, {}, [](const auto& link) { return *link->WaitingSince(); });
    return links;
}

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

/// When every link is taken by logged-in accounts, those of the address that holds the most, the quietest first, if it
/// holds more than the newcomer's would: no address is locked out by the accounts that others have made.
Links OfBusiestAddress(const Links& all, size_t newcomersOwn) {
    std::unordered_map<std::string, size_t> held;
    const GameConnection* busiest = nullptr;
    for (const auto& link : all) {
        const size_t count = ++held[link->Address()];
        if (!busiest || count > held[busiest->Address()]) busiest = link.get();
    }
    if (!busiest || held[busiest->Address()] <= newcomersOwn + 1) return {};
    Links theirs;
    for (const auto& link : all) {
        if (link->Address() == busiest->Address()) theirs.push_back(link);
    }
    std::ranges::stable_sort(theirs, {}, [](const auto& link) { return link->LastHeard(); });
    return theirs;
}

/// The listening socket, or an error that names where and why it cannot listen.
asio::ip::tcp::acceptor Listen(asio::io_context& io, const std::string& address, int port) {
    try {
        return asio::ip::tcp::acceptor(io, {asio::ip::make_address(address), static_cast<asio::ip::port_type>(port)});
    } catch (const std::system_error& error) {
        const bool v6 = address.find(':') != std::string::npos;
        throw std::runtime_error(fmt::format("the game server cannot listen on {}:{}: {}",
                                             v6 ? "[" + address + "]" : address, port, error.code().message()));
    }
}

}  // namespace

GameServer::GameServer(asio::io_context& io, Service& service, wire::RsaKey key, const std::string& address, int port,
                       Clock heartbeatClock, Clock clock)
    : mIo_(io),
      mAcceptor_(Listen(io, address, port)),
      mAcceptRetry_(io),
      mService_(service),
      mKey_(std::move(key)),
      mClock_(std::move(heartbeatClock)),
      mUtc_(std::move(clock)) {
    mPort_ = mAcceptor_.local_endpoint().port();
    Accept();
}

GameServer::~GameServer() {
    CloseAll();
    // The code comes back both ways; a failure to close at the end changes nothing.
    asio::error_code ignored;
    std::ignore = mAcceptor_.close(ignored);
    // The retry timer cancels its wait as it goes, which cannot throw here as its cancel() could.
}

void GameServer::Accept() {
    mAcceptor_.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
        if (error == asio::error::operation_aborted) return;
        if (error) {
            mAcceptRetry_.expires_after(kAcceptRetry);
            return mAcceptRetry_.async_wait([this](const asio::error_code& cancelled) {
                if (!cancelled) Accept();
            });
        }
        const std::string address = AddressOf(socket);
        if (address.empty() || !MakeLinkRoom(address)) {
            Log::Warning("The game server turns away a link from {}: it holds as many as it may", address);
            asio::error_code ignored;
            std::ignore = socket.close(ignored);
        } else {
            socket.set_option(asio::ip::tcp::no_delay(true));
            asio::error_code unbounded;
            std::ignore =
                socket.set_option(asio::socket_base::send_buffer_size(GameConnection::kSendBufferBytes), unbounded);
            auto connection = std::make_shared<GameConnection>(*this, std::move(socket), address);
            mConnections_.push_back(connection);
            connection->Start();
        }
        Accept();
    });
}

bool GameServer::MakeLinkRoom(const std::string& address) {
    Links all;
    Links own;
    for (const std::weak_ptr<GameConnection>& link : mConnections_) {
        const auto connection = link.lock();
        if (!connection || !connection->IsOpen()) continue;
        all.push_back(connection);
        if (connection->Address() == address) own.push_back(connection);
    }
    const bool ownFull = own.size() >= kMostLinksPerAddress;
    if (!ownFull && all.size() < kMostLinks) return true;
    // One link that gives way must make room on both counts when the address's share is used up.
    const Links& pool = ownFull ? own : all;
    Links waiting = Waiting(pool);
    if (waiting.empty()) waiting = Superseded(pool, all);
    if (waiting.empty() && !ownFull) waiting = OfBusiestAddress(all, own.size());
    if (waiting.empty()) return false;
    Log::Info("The game server closes a link from {} to make room", waiting.front()->Address());
    waiting.front()->Close();
    return true;
}

bool GameServer::MakeByteRoom(GameConnection& asking, size_t bytes) {
    Links own;
    size_t held = bytes;
    for (const std::weak_ptr<GameConnection>& link : mConnections_) {
        const auto connection = link.lock();
        if (!connection || !connection->IsOpen() || connection->Address() != asking.Address()) continue;
        own.push_back(connection);
        held += connection->BufferedBytes();
    }
    if (held <= kMostBytesPerAddress) return true;
    for (const auto& connection : Waiting(own)) {
        Log::Info("The game server closes a link from {} that holds part of a frame, to make room",
                  connection->Address());
        held -= connection->BufferedBytes();
        connection->Close();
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

void GameServer::OnLinkClosed(const std::string& uuid) {
    if (!IsOnline(uuid)) mService_.LinkLost(uuid);
}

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
