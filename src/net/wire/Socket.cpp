/*
 * Puts non-blocking TCP over the system's socket calls. Connect only starts a connection;
 * PollConnect is then called until it reports room to write or an error, after which Poll tells
 * when Receive and Send can get on. Failures come back as values, not exceptions.
 */
#include "net/wire/Socket.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <system_error>

namespace wire {
namespace {

using EndPoint = std::unique_ptr<addrinfo, decltype(&freeaddrinfo)>;

// The numeric flags keep getaddrinfo from looking up names, so this does not wait on the network.
// A host name gives null, as any other failure does.
EndPoint ParseEndPoint(const std::string& ip, int port) {
    const addrinfo hints{.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    const bool parsed = getaddrinfo(ip.c_str(), std::to_string(port).c_str(), &hints, &found) == 0;
    return {parsed ? found : nullptr, &freeaddrinfo};
}

Socket::Transfer TransferOf(ssize_t result) {
    return result < 0 ? Socket::Transfer{.error = errno} : Socket::Transfer{.bytes = static_cast<int32_t>(result)};
}

}  // namespace

// The swap hands the old descriptor to `other`, whose destructor closes it. The move constructor
// swaps with a fresh -1.
Socket& Socket::operator=(Socket&& other) noexcept {
    std::swap(mDescriptor_, other.mDescriptor_);
    std::swap(mConnectFailed_, other.mConnectFailed_);
    return *this;
}

bool Socket::IsIpLiteral(const std::string& address) {
    return ParseEndPoint(address, 0) != nullptr;
}

Socket Socket::Connect(const std::string& ip, int port) {
    const EndPoint to = ParseEndPoint(ip, port);
    if (!to) return {};
    Socket made(socket(to->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!made) return {};
    const int on = 1;
    setsockopt(made.mDescriptor_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // EINPROGRESS is the usual course of a non-blocking connect. Any other failure is kept for
    // PollConnect to report.
    made.mConnectFailed_ = connect(made.mDescriptor_, to->ai_addr, to->ai_addrlen) < 0 && errno != EINPROGRESS;
    return made;
}

Socket::Readiness Socket::PollConnect(int waitMillis) {
    if (!*this || mConnectFailed_) return {.hasError = true};
    // A pending connection becomes writable once it is settled, for better or worse; SO_ERROR then
    // tells which.
    Readiness ready = Poll(false, true, waitMillis);
    int error = 0;
    socklen_t size = sizeof error;
    // Reading the error clears it, so it is remembered.
    mConnectFailed_ = getsockopt(mDescriptor_, SOL_SOCKET, SO_ERROR, &error, &size) < 0 || error != 0 || ready.hasError;
    ready.hasError = mConnectFailed_;
    return ready;
}

Socket::Readiness Socket::Poll(bool toRead, bool toWrite, int waitMillis) const {
    pollfd entry{.fd = mDescriptor_, .events = static_cast<short>((toRead ? POLLIN : 0) | (toWrite ? POLLOUT : 0))};
    // A time-out and a failed poll look alike: nothing is ready.
    if (poll(&entry, 1, waitMillis) <= 0) return {};
    const auto has = [&](int events) { return (entry.revents & events) != 0; };
    // While there is something to read, the read itself reports the error, after the bytes that came before it.
    return {has(POLLIN), has(POLLOUT), has(POLLERR | POLLNVAL) && !has(POLLIN)};
}

Socket::Transfer Socket::Receive(std::span<char> into) {
    return TransferOf(recv(mDescriptor_, into.data(), into.size(), MSG_DONTWAIT));
}

Socket::Transfer Socket::Send(std::span<const char> bytes) {
    // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE; with it the error
    // is EPIPE. Fewer bytes than given may be taken.
    return TransferOf(send(mDescriptor_, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL));
}

// The descriptor stays open, so its number cannot be reused while another thread still polls it;
// Close gives it up.
void Socket::Shutdown() const {
    // It only fails for a link that is down already.
    if (*this) shutdown(mDescriptor_, SHUT_RDWR);
}

void Socket::Close() {
    // The descriptor is forgotten as it is closed, so a second Close does nothing.
    if (*this) close(std::exchange(mDescriptor_, -1));
    mConnectFailed_ = false;
}

std::string SocketErrorText(int error) {
    return std::generic_category().message(error);
}

}  // namespace wire
