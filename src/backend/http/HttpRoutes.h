#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace backend {

class HttpGate;
class Service;
struct ServerKeys;
struct ChatService;

/// What the routes share: the store, the keys of the bodies, and where the server is.
struct HttpContext {
    Service& service;
    const ServerKeys& keys;
    std::filesystem::path downloads;
    /// With the scheme, and no final slash.
    std::string root;
    /// None when the chat is not served.
    const ChatService* chat = nullptr;
    /// Whether the pretend store's desk is served: only when the operator asked for it.
    bool storeDesk = false;
};

void AddBackEndRoutes(HttpGate& server, const HttpContext& context);
void AddAssetRoutes(HttpGate& server, const HttpContext& context);
void AddRankingRoutes(HttpGate& server, const HttpContext& context);
void AddChatRoutes(HttpGate& server, const HttpContext& context);

/// The chat service's reply, envelope and all, to a request's body at the end point of that name (`kChatEndpoints`),
/// which came with that `Authorization` header.
std::string ChatServiceReply(Service& service, const ChatService& chat, std::string_view endpoint,
                             std::string_view body, std::string_view authorization);

}  // namespace backend
