#pragma once

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/local/stream_protocol.hpp>
#include <asio/steady_timer.hpp>
#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <thread>

#include "backend/core/LinkAcceptor.h"
#include "backend/core/LinkShares.h"

namespace backend {

/// The chat broker's public door, on a thread of its own: it takes the links on the broker's port and passes each on
/// to the broker, which listens only on a socket of our folder, once the link has sent its whole login. The broker
/// itself neither times a link that never logs in nor counts them, so this does:
/// - a login (MQTT CONNECT) of at most `kMostLoginBytes`, whole within `kLoginMillis` of the link, and answered by the
///   broker as accepted within the same time;
/// - at most `kMostWaiting` links in all that have not logged in, `kMostLinksPerAddress` links for each address, and
///   `kMostLinks` in all, each of which holds two of the back end's descriptors;
/// - a link whose client takes nothing of what the broker sends it for `kStallMillis` is closed, since the broker keeps
///   every line of its rooms for it meanwhile.
/// - at most `kMostWaitingPerAddress` links of an address that have not logged in, and new links of an address that
///   opens them faster than players do are refused at accept (`link_shares`).
/// When a share is used up, a link that waits for its login gives way to the newcomer: the longest waiting of the
/// newcomer's own address when that is its share, else of the address that holds the most waiting links. A link that
/// has logged in is closed so only when every link has logged in, and then the one whose client has said nothing and
/// joined no room for longest, so that a stranger's idle accounts go before the players of an address who play.
class BrokerFront {
public:
    /// A login holds a client id, a user name and a session ticket: some hundreds of bytes.
    static constexpr size_t kMostLoginBytes = 16 << 10;
    static constexpr int64_t kLoginMillis = 5'000;
    static constexpr size_t kMostWaiting = 256;
    /// A household whose players all come back at once.
    static constexpr size_t kMostWaitingPerAddress = 16;
    static constexpr size_t kMostLinksPerAddress = 64;
    /// Far more than the game server's links, each of which a player's chat link goes beside.
    static constexpr size_t kMostLinks = 4096;
    /// The front passes on at most 16 KiB at a time, behind the system's buffers of hundreds of KiB: a phone on the
    /// slowest mobile link takes that in a few seconds, and one that loses its signal for longer than this has lost its
    /// link to the game server too, which ends a link after 23 s without a word.
    static constexpr int64_t kStallMillis = 20'000;
    /// The system's buffer for what a client has yet to take, which it doubles: some eighty of the longest lines, and
    /// many times what a room says in a second.
    static constexpr int kSendBufferBytes = 64 << 10;

    /// Listens on the address and port (0 for a free one), and passes links on to the broker's socket at `broker`.
    /// Throws std::runtime_error when it cannot listen.
    BrokerFront(const std::string& address, int port, std::filesystem::path broker);
    ~BrokerFront();
    BrokerFront(const BrokerFront&) = delete;
    BrokerFront& operator=(const BrokerFront&) = delete;

    int Port() const { return mAcceptor_.Port(); }

    class Link;

private:
    /// Takes a new link in, if room can be made for it.
    void Take(asio::ip::tcp::socket socket, const std::string& address);
    /// Makes room for a link from the address, closing one that waits for its login if it must; false when none
    /// gives way.
    bool MakeRoom(const std::string& address);
    void Sweep();

    asio::io_context mIo_;
    LinkAcceptor mAcceptor_;
    asio::steady_timer mTimer_;
    std::filesystem::path mBroker_;
    std::list<std::shared_ptr<Link>> mLinks_;
    link_shares::Arrivals mArrivals_;
    std::thread mThread_;
};

}  // namespace backend
