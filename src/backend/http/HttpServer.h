#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "backend/core/ServerKeys.h"

namespace backend {

class Service;
class HttpGate;
struct ChatService;

/// The HTTP side, on threads of its own (`HttpGate`): the HTTP back end (PUT, enciphered protobuf), the asset server
/// (the bundles and their manifest, GET and HEAD) and the ranking service (POST of plain JSON). A request that fails is
/// answered with status 200 and no success, since a status of 400 or more holds the client's whole queue up. The
/// pretend store's desk is among its routes only when `storeDesk` is set.
class HttpServer {
public:
    HttpServer(Service& service, const ServerKeys& keys, std::filesystem::path downloads, const std::string& address,
               int port, const ChatService* chat = nullptr, bool storeDesk = false);
    ~HttpServer();

    int Port() const { return mPort_; }
    /// The root of the HTTP back end, and those of the assets and the rankings below it.
    std::string Root() const;
    std::string AssetRoot() const { return Root() + "/assets"; }

private:
    std::unique_ptr<HttpGate> mServer_;
    std::string mAddress_;
    int mPort_ = 0;
};

}  // namespace backend
