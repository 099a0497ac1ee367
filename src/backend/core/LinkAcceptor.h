#pragma once

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <functional>
#include <string>
#include <string_view>

namespace backend {

/// A listening socket on an io_context that takes links one after another and hands each, with its peer's address, to
/// its owner. Out of file descriptors an accept fails at once: it is tried again a little later rather than in a tight
/// loop.
class LinkAcceptor {
public:
    using Take = std::function<void(asio::ip::tcp::socket socket, const std::string& address)>;

    /// Listens on the address and port (0 for a free one), with the system's own most of links waiting to be accepted.
    /// Throws std::runtime_error, which names `what`, where and why, when it cannot.
    LinkAcceptor(asio::io_context& io, std::string_view what, const std::string& address, int port);
    ~LinkAcceptor() noexcept;
    LinkAcceptor(const LinkAcceptor&) = delete;
    LinkAcceptor& operator=(const LinkAcceptor&) = delete;

    int Port() const { return mPort_; }
    /// Takes links from now on: `take` gets each whose peer's address is known, and the others are closed.
    void Start(Take take);
    void Close() noexcept;

private:
    void Accept();

    asio::ip::tcp::acceptor mAcceptor_;
    asio::steady_timer mRetry_;
    int mPort_ = 0;
    Take mTake_;
};

}  // namespace backend
