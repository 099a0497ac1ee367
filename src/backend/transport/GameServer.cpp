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

/// Out of file descriptors, an accept fails at once: it is tried again a little later rather than in a tight loop.
constexpr auto kAcceptRetry = std::chrono::milliseconds(100);

std::string AddressOf(const asio::ip::tcp::socket& socket) {
    asio::error_code error;
    const auto peer = socket.remote_endpoint(error);
    return error ? std::string() : peer.address().to_string();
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
        if (address.empty() || !Admits(address) || !MakeLinkRoom(address)) {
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
    for (const auto& connection : link_room::Waiting(own)) {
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
