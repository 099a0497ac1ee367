#include "backend/http/HttpServer.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "backend/http/HttpGate.h"
#include "backend/http/HttpRoutes.h"

namespace backend {
namespace {

constexpr size_t kMaxBodyBytes = 1 << 20;

/// Why the address and port cannot be listened on, in the system's words, found by trying it as the HTTP library
/// does (which only says that it failed); empty when the try works now.
std::string ListenFailure(const std::string& address, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    if (const int error = ::getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found); error != 0)
        return ::gai_strerror(error);
    std::string reason;
    for (const addrinfo* each = found; each != nullptr; each = each->ai_next) {
        const int sock = ::socket(each->ai_family, each->ai_socktype | SOCK_CLOEXEC, each->ai_protocol);
        if (sock < 0) {
            reason = std::strerror(errno);
            continue;
        }
        const int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof yes);
        const bool listens = ::bind(sock, each->ai_addr, each->ai_addrlen) == 0 && ::listen(sock, SOMAXCONN) == 0;
        if (!listens) reason = std::strerror(errno);
        ::close(sock);
        if (listens) {
            reason.clear();
            break;
        }
    }
    ::freeaddrinfo(found);
    return reason;
}

/// "host:port", with an IPv6 address in brackets.
std::string Endpoint(const std::string& address, int port) {
    const bool v6 = address.find(':') != std::string::npos;
    return (v6 ? "[" + address + "]" : address) + ":" + std::to_string(port);
}

}  // namespace

HttpServer::HttpServer(Service& service, const ServerKeys& keys, std::filesystem::path downloads,
                       const std::string& address, int port, const ChatService* chat, bool storeDesk)
    : mServer_(std::make_unique<HttpGate>()), mAddress_(address) {
    mServer_->set_payload_max_length(kMaxBodyBytes);
    mPort_ = port == 0 ? mServer_->bind_to_any_port(address) : (mServer_->bind_to_port(address, port) ? port : -1);
    if (mPort_ <= 0) {
        const std::string reason = ListenFailure(address, port);
        throw std::runtime_error("the HTTP back end cannot listen on " + Endpoint(address, port) +
                                 (reason.empty() ? "" : ": " + reason));
    }

    mServer_->WidenQueue();

    const HttpContext context{service, keys, std::move(downloads), Root(), chat, storeDesk};
    AddBackEndRoutes(*mServer_, context);
    AddAssetRoutes(*mServer_, context);
    AddRankingRoutes(*mServer_, context);
    AddChatRoutes(*mServer_, context);
    mThread_ = std::thread([this] {
        mServer_->listen_after_bind();
        mListenEnded_ = true;
    });
    // A stop that comes before the listening loop has begun is lost, and the loop would then never end: so the server
    // is not handed out until it listens.
    while (!mServer_->is_running() && !mListenEnded_) std::this_thread::yield();
}

HttpServer::~HttpServer() {
    mServer_->stop();
    mServer_->CloseLinks();
    if (mThread_.joinable()) mThread_.join();
}

std::string HttpServer::Root() const {
    return "http://" + Endpoint(mAddress_, mPort_);
}

}  // namespace backend
