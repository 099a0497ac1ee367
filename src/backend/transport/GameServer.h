#pragma once

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <list>
#include <memory>
#include <string>

#include "backend/core/Clock.h"
#include "backend/core/LinkAcceptor.h"
#include "backend/core/LinkShares.h"
#include "net/wire/RsaKey.h"

namespace backend {

class Service;
class GameConnection;
struct Push;

/// The game server's TCP side: frames, the handshake, the cipher and the heartbeat, for any number of clients. It runs
/// on the io_context that it is given, which its owner polls or runs.
///
/// No client can hold it: each address has a share of links and of the bytes that wait in them, and a link that has
/// waited longest on its peer (for a handshake, a login, or the rest of a frame) gives way to the others when the share
/// is used up. A handshake, a login and each frame must also come whole within a time. Links that wait for a login
/// give way by their address and their age, and logged-in ones by what their accounts ask (`link_shares`,
/// `link_room`).
class GameServer {
public:
    static constexpr int kHeartbeatSeconds = 10;
    static constexpr size_t kMostLinksPerAddress = 64;
    static constexpr size_t kMostLinks = 512;
    /// Links that wait for their logins, for each address: a household whose players all come back at once.
    static constexpr size_t kMostWaitingPerAddress = 16;
    /// Of frames that have come in part, and of replies that wait to be sent, for all the links of an address.
    static constexpr size_t kMostBytesPerAddress = size_t{32} << 20;
    static constexpr int64_t kHandshakeMillis = 10'000;
    /// From the link's start to its first request served for an account; a device that owns one is logged in by its
    /// handshake, as it is when it comes back after a lost link.
    static constexpr int64_t kLoginMillis = 10'000;
    static constexpr int64_t kFrameMillis = 15'000;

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

    /// Opens a link that the listening socket took, where the address and the server's room allow it.
    void TakeLink(asio::ip::tcp::socket socket, const std::string& address);
    /// Whether the address opens links no faster than players do.
    bool Admits(const std::string& address);
    /// Makes room for one more link from the address, closing a waiting one if it must; false when none gives way.
    bool MakeLinkRoom(const std::string& address);
    /// Makes room for `bytes` more from the link, closing the address's links that have waited longest on their
    /// peers, the asking one among them; false when the asking link is closed.
    bool MakeByteRoom(GameConnection& asking, size_t bytes);
    /// A link of the account has closed; when it was the last, the handlers hear so.
    void OnLinkClosed(const std::string& uuid);

    asio::io_context& mIo_;
    LinkAcceptor mAcceptor_;
    Service& mService_;
    wire::RsaKey mKey_;
    Clock mClock_;
    Clock mUtc_;
    int mPort_ = 0;
    std::list<std::weak_ptr<GameConnection>> mConnections_;
    link_shares::Arrivals mArrivals_;
};

}  // namespace backend
