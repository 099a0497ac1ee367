#include "backend/transport/GameServer.h"

#include <algorithm>
#include <asio/ip/address.hpp>
#include <tuple>

#include "backend/core/Pushes.h"
#include "backend/core/Service.h"
#include "backend/transport/GameConnection.h"

namespace backend {

GameServer::GameServer(asio::io_context& io, Service& service, wire::RsaKey key, const std::string& address, int port,
                       Clock heartbeatClock, Clock clock)
    : mIo_(io),
      mAcceptor_(io, {asio::ip::make_address(address), static_cast<asio::ip::port_type>(port)}),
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
}

void GameServer::Accept() {
    mAcceptor_.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
        if (error == asio::error::operation_aborted) return;
        if (!error) {
            socket.set_option(asio::ip::tcp::no_delay(true));
            auto connection = std::make_shared<GameConnection>(*this, std::move(socket));
            mConnections_.push_back(connection);
            connection->Start();
        }
        Accept();
    });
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
