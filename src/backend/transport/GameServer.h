#pragma once

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <list>
#include <memory>
#include <string>

#include "backend/core/Clock.h"
#include "net/wire/RsaKey.h"

namespace backend {

class Service;
class GameConnection;
struct Push;

/// The game server's TCP side: frames, the handshake, the cipher and the heartbeat, for any number of clients. It runs
/// on the io_context that it is given, which its owner polls or runs.
class GameServer {
public:
    static constexpr int kHeartbeatSeconds = 10;

    /// Port 0 takes a free one.
    /// The heartbeat clock times the links; the other stamps the replies.
    GameServer(asio::io_context& io, Service& service, wire::RsaKey key, const std::string& address, int port,
               Clock heartbeatClock, Clock clock);
    ~GameServer();

    int Port() const { return mPort_; }
    /// Starts the heartbeats that are due and drops the links that have fallen silent. Call it often.
    void Tick();
    size_t ConnectionCount() const;
    /// Ends every connection, as a server that is stopped would.
    void CloseAll();
    /// Sends a push on every open link of its accounts; gives how many links it went to.
    size_t Deliver(const Push& push);
    /// Whether the account has a link open.
    bool IsOnline(const std::string& uuid) const;

private:
    friend class GameConnection;

    void Accept();

    asio::io_context& mIo_;
    asio::ip::tcp::acceptor mAcceptor_;
    Service& mService_;
    wire::RsaKey mKey_;
    Clock mClock_;
    Clock mUtc_;
    int mPort_ = 0;
    std::list<std::weak_ptr<GameConnection>> mConnections_;
};

}  // namespace backend
