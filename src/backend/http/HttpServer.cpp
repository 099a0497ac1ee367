/*
 * Binds the gate, gives it the four groups of routes and starts it, all within the constructor.
 */
#include "backend/http/HttpServer.h"

#include "backend/http/HttpGate.h"
#include "backend/http/HttpRoutes.h"

namespace backend {
namespace {

/// "host:port", with an IPv6 address in brackets.
std::string Endpoint(const std::string& address, int port) {
    // A host name or IPv4 address has no colon, so "::1" with port 8080 gives "[::1]:8080".
    const bool v6 = address.find(':') != std::string::npos;
    return (v6 ? "[" + address + "]" : address) + ":" + std::to_string(port);
}

}  // namespace

// `mServer_` must stay declared before `mPort_`: given port 0, only the bound gate knows the real
// port, which `Root()` then needs.
HttpServer::HttpServer(Service& service, const ServerKeys& keys, std::filesystem::path downloads,
                       const std::string& address, int port, const ChatService* chat, bool storeDesk)
    : mServer_(std::make_unique<HttpGate>(address, port)), mAddress_(address), mPort_(mServer_->Port()) {
    const HttpContext context{service, keys, std::move(downloads), Root(), chat, storeDesk};
    AddBackEndRoutes(*mServer_, context);
    AddAssetRoutes(*mServer_, context);
    AddRankingRoutes(*mServer_, context);
    AddChatRoutes(*mServer_, context);
    mServer_->Start();
}

// Defined here because deleting the gate needs `HttpGate` complete, and the header only declares
// it.
HttpServer::~HttpServer() = default;

std::string HttpServer::Root() const {
    return "http://" + Endpoint(mAddress_, mPort_);
}

}  // namespace backend
