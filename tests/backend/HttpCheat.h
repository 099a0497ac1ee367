#pragma once

#include <doctest/doctest.h>
#include <httplib.h>

#include <string>

#include "backend/Backend.h"
#include "net/wire/Aes.h"
#include "support/client/HostileClient.h"

/// A hostile device with the HTTP side of its server, speaking with its own login's session ticket.
struct HttpCheat : HostileClient {
    explicit HttpCheat(HostileServer& server, std::string device = "http-cheat")
        : HostileClient(server, std::move(device)), settings(server.Server().Settings()), http(settings.httpRoot) {
        LogIn();
    }

    httplib::Headers Session() const { return {{"Authorization", "Bearer " + ticket}}; }
    std::string Enciphered(const google::protobuf::Message& message) const {
        return wire::AesEncryptToBase64(message.SerializeAsString(), settings.httpKey, settings.httpIv).value();
    }
    template <class Resp>
    Resp Put(const std::string& path, const google::protobuf::Message& request) {
        const auto answer = http.Put(path, Session(), Enciphered(request), "text/plain");
        REQUIRE(answer);
        Resp reply;
        REQUIRE(
            reply.ParseFromString(wire::AesDecryptFromBase64(answer->body, settings.httpKey, settings.httpIv).value()));
        return reply;
    }
    /// The ranking service's error for a write of this score.
    int Score(const std::string& function, const std::string& board, int64_t score, const std::string& card = "card");
    /// What the board keeps of this player, or -1.
    int64_t Kept(HostileServer& server, const std::string& board);

    backend::ClientSettings settings;
    httplib::Client http;
};
