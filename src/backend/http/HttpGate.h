#pragma once

#include <httplib.h>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <asio/thread_pool.hpp>
#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "backend/core/LinkAcceptor.h"

namespace backend {

/// The HTTP side's server, event-driven: one thread reads and writes every link, and a few more run the routes'
/// handlers once a request has come whole. A link that waits on a slow client holds its socket and a small buffer,
/// never a thread, so however many slow readers hold links, an honest request is served at once.
///
/// - A request's line, headers and body must all come within `kRequestMillis` of its first byte, however slowly they
///   trickle, its line and headers within `kMostHeadBytes` and its body within `kMostBodyBytes`.
/// - A reply is sent a piece at a time as the client takes it; one that the client takes nothing of for
///   `kWriteMillis` ends the link.
/// - Each address has a share of links, and all addresses together a share of the bytes of requests that have not
///   come whole. When a share is used up, the link that has waited longest on its peer (for a request, or the rest of
///   one) gives way: of the newcomer's own address when that is its share, else of the address that holds the most.
///   A link whose request is being answered is never closed so, so a client that sends whole requests always gets in.
///
/// The routes are the library's handlers of a request and its response, matched in the order in which they were added,
/// a GET's serving HEAD too. A range is never served: the whole body comes, as "Accept-Ranges: none" says.
class HttpGate {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    /// Far more than a machine's honest clients hold at once; each costs a descriptor, a few KiB of the server's and
    /// the system's buffer below.
    static constexpr size_t kMostLinks = 2048;
    /// A household or a campus behind one address, each of its players with a link or two.
    static constexpr size_t kMostLinksPerAddress = 32;
    /// For the whole of one request, from its first byte to its last.
    static constexpr int64_t kRequestMillis = 10'000;
    /// For one step of a reply that the client is slow to take.
    static constexpr int64_t kWriteMillis = 10'000;
    /// Between two requests on one link.
    static constexpr int64_t kKeepAliveMillis = 5'000;
    static constexpr size_t kKeepAliveRequests = 100;
    /// A request's line and headers, at most: eight links that sent headers without end once grew the server by
    /// 2.7 GiB in two seconds.
    static constexpr size_t kMostHeadBytes = 64 << 10;
    /// A request's body, at most: a player's whole upload is some tens of KiB.
    static constexpr size_t kMostBodyBytes = 1 << 20;
    /// Of requests that have not come whole, for all the links of an address, and for all the server's.
    static constexpr size_t kMostPendingBytesPerAddress = size_t{8} << 20;
    static constexpr size_t kMostPendingBytes = size_t{64} << 20;
    /// What a link holds of a streamed body at a time: a phone on a slow link takes it in a second.
    static constexpr size_t kPieceBytes = 16 << 10;
    /// The system's buffer for what a client has yet to take, which it doubles: several seconds of a slow phone's
    /// link, and a fast one's at a tenth of a second from the server.
    static constexpr int kSendBufferBytes = 64 << 10;
    /// Threads that run the handlers: a handler waits on the store, never on a client.
    static constexpr size_t kHandlerThreads = 4;

    /// Listens on the address and port (0 for a free one); throws std::runtime_error, with the reason, when it cannot.
    HttpGate(const std::string& address, int port);
    ~HttpGate();
    HttpGate(const HttpGate&) = delete;
    HttpGate& operator=(const HttpGate&) = delete;

    void Get(const std::string& pattern, Handler handler);
    void Put(const std::string& pattern, Handler handler);
    void Post(const std::string& pattern, Handler handler);
    /// Begins to serve, once every route is added.
    void Start();

    int Port() const { return mAcceptor_.Port(); }
    /// The links that are open now.
    size_t LinkCount() const { return mOpen_; }

    class Link;

private:
    struct Route {
        std::string method;
        std::regex pattern;
        Handler handler;
    };

    /// Takes a new link in, if room can be made for it.
    void Take(asio::ip::tcp::socket socket, const std::string& address);
    /// Makes room for one more link from the address, closing one that waits if it must; false when none gives way.
    bool MakeRoom(const std::string& address);
    /// Makes room for what the link holds of its request, closing those that have waited longest; false when the
    /// link itself was closed.
    bool MakeByteRoom(const Link& asking);
    void Sweep();
    /// Answers a whole request on a handler's thread, and hands the reply back to the link on the loop's.
    void Serve(const std::shared_ptr<Link>& link, httplib::Request request);
    httplib::Response Answer(httplib::Request& request) const;

    asio::io_context mIo_;
    LinkAcceptor mAcceptor_;
    asio::steady_timer mSweep_;
    asio::thread_pool mHandlers_{kHandlerThreads};
    std::vector<Route> mRoutes_;
    std::list<std::shared_ptr<Link>> mLinks_;
    std::atomic<size_t> mOpen_ = 0;
    std::thread mLoop_;
};

}  // namespace backend
