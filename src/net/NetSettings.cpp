/*
 * Turns JSON text into a NetSettings, and lets a "host:port" text replace the server part of one.
 * Parse returns a fresh object and leaves the shared one behind Current untouched, so its caller
 * has to store the result there. Input that breaks a rule ends in a FormatError, which names the
 * setting at most.
 */
#include "net/NetSettings.h"

#include <nlohmann/json.hpp>

#include "framework/Prelude.h"

namespace {

PerRun<NetSettings> gSettings;

void RequirePort(int port) {
    if (port < 1 || port > UINT16_MAX) throw FormatError("the server's port must be a number from 1 to 65535");
}

}  // namespace

NetSettings& NetSettings::Current() {
    return *gSettings;
}

NetSettings NetSettings::Parse(std::string_view json) {
    auto unread = nlohmann::json::parse(json, nullptr, false);
    // With exceptions switched off, malformed text gives a discarded value, which is no object
    // either, so both cases end here.
    if (!unread.is_object()) throw FormatError("the server settings are not a JSON object");

    const auto read = [&](const std::string& name, auto& field) {
        try {
            if (unread.contains(name)) unread[name].get_to(field);
        } catch (const nlohmann::json::exception&) {
            throw FormatError("the server setting \"" + name + "\" has the wrong type");
        }
        // Each name is taken out once read, so what is left at the end fits no field: a misspelt
        // "prot" is refused instead of quietly leaving the default port.
        unread.erase(name);
    };
    NetSettings settings;
    read("host", settings.host);
    read("port", settings.port);
    read("publicKey", settings.publicKey);
    read("sessionKey", settings.sessionKey);
    read("httpRoot", settings.httpRoot);
    read("httpKey", settings.httpKey);
    read("httpIv", settings.httpIv);
    read("assetRoot", settings.assetRoot);
    read("contactUrl", settings.contactUrl);
    read("pageLinks", settings.pageLinks);
    read("followUrl", settings.followUrl);
    read("supportEmail", settings.supportEmail);
    read("mailRoot", settings.mailRoot);
    read("mailClientId", settings.mailClientId);
    read("mailAppId", settings.mailAppId);
    read("rankingRoots", settings.rankingRoots);
    read("chatAppId", settings.chatAppId);
    read("chatUrls", settings.chatUrls);
    read("chatGmRoot", settings.chatGmRoot);
    read("chatKey", settings.chatKey);

    if (!unread.empty()) throw FormatError("there is no server setting \"" + unread.begin().key() + '"');
    RequirePort(settings.port);
    return settings;
}

void NetSettings::SetServer(std::string_view server) {
    const size_t colon = server.rfind(':');
    // "[::1]:5326" splits at its last colon into host "::1" and port 5326, while "[::1]" ends with
    // its bracket and keeps the present port. Port text that does not parse becomes 0, which
    // RequirePort refuses.
    if (colon != std::string_view::npos && !server.ends_with(']')) {
        port = TryParse<int32_t>(server.substr(colon + 1)).value_or(0);
        RequirePort(port);
        server = server.substr(0, colon);
    }
    const bool bracketed = server.starts_with('[') && server.ends_with(']');
    host = bracketed ? server.substr(1, server.size() - 2) : server;
}
