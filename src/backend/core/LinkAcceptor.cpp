/*
 * Accepts TCP links on an io_context one at a time. Start keeps the owner's function and begins a
 * chain in which each completed accept deals with its socket and then asks for the next. After an
 * error the chain goes on through the retry timer instead. The callbacks capture a bare this, so
 * they do not keep the object alive.
 */
#include "backend/core/LinkAcceptor.h"

#include <fmt/format.h>
#include <asio/ip/address.hpp>
#include <chrono>
#include <stdexcept>
#include <system_error>
#include <tuple>

namespace backend {
namespace {

constexpr auto kAcceptRetry = std::chrono::milliseconds(100);

asio::ip::tcp::acceptor Listen(asio::io_context& io, std::string_view what, const std::string& address, int port) {
    try {
        return asio::ip::tcp::acceptor(io, {asio::ip::make_address(address), static_cast<asio::ip::port_type>(port)});
    } catch (const std::system_error& error) {
        // A colon marks an IPv6 address, which gets brackets to keep the port apart: ::1 and 80
        // print as [::1]:80.
        const bool v6 = address.find(':') != std::string::npos;
        throw std::runtime_error(fmt::format("{} cannot listen on {}:{}: {}", what, v6 ? "[" + address + "]" : address,
                                             port, error.code().message()));
    }
}

}  // namespace

// The port is read back from the bound socket, so asking for port 0 reports the one that the
// system chose.
LinkAcceptor::LinkAcceptor(asio::io_context& io, std::string_view what, const std::string& address, int port)
    : mAcceptor_(Listen(io, what, address, port)), mRetry_(io), mPort_(mAcceptor_.local_endpoint().port()) {}

// The retry timer cancels its wait as it goes.
LinkAcceptor::~LinkAcceptor() noexcept = default;

void LinkAcceptor::Start(Take take) {
    mTake_ = std::move(take);
    Accept();
}

void LinkAcceptor::Close() noexcept {
    // A failure to close at the end changes nothing. A retry that waits ends with its timer, whose cancel() could
    // throw here.
    asio::error_code ignored;
    std::ignore = mAcceptor_.close(ignored);
}

void LinkAcceptor::Accept() {
    mAcceptor_.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
        // Closing the acceptor aborts the pending accept with this error; returning here ends the
        // chain.
        if (error == asio::error::operation_aborted) return;
        if (error) {
            mRetry_.expires_after(kAcceptRetry);
            return mRetry_.async_wait([this](const asio::error_code& cancelled) {
                if (!cancelled) Accept();
            });
        }
        asio::error_code unknown;
        // A peer may hang up between the accept and this call. Its address is then unknown, and
        // its socket is closed while accepting goes on.
        const auto peer = socket.remote_endpoint(unknown);
        if (unknown) {
            asio::error_code ignored;
            std::ignore = socket.close(ignored);
        } else {
            mTake_(std::move(socket), peer.address().to_string());
        }
        Accept();
    });
}

}  // namespace backend
