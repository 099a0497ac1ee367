/*
 * Checks a client's handshake and builds the server's answer and frames. OpenHandshake unwraps the
 * session key with RSA, deciphers the other values with that key, and puts the plain values back
 * into the parsed JSON, because the signature is computed over that form. Whatever fails on the
 * way gives an empty result, not an exception.
 */
#include "net/wire/ServerHandshake.h"

#include <nlohmann/json.hpp>

#include "net/wire/Base64.h"
#include "net/wire/HandshakeSignature.h"
#include "net/wire/NetPacket.h"
#include "net/wire/Xxtea.h"

namespace wire {
namespace {

constexpr const char* kInfoType = "info_type";

// Nothing for a value that is not a string, not Base64, or does not decipher under the key.
std::optional<std::string> Decipher(const nlohmann::ordered_json& value, const std::string& key) {
    if (!value.is_string()) return std::nullopt;
    const std::optional<std::string> cipher = FromBase64(value.get<std::string>());
    if (!cipher) return std::nullopt;
    return XxteaDecrypt(*cipher, key);
}

}  // namespace

std::optional<HandshakeSecrets> OpenHandshake(std::string_view json, const RsaKey& key) {
    // Told not to throw, the parser answers bad JSON with a discarded value, which is no object
    // and so fails the next test.
    auto map = nlohmann::ordered_json::parse(json, nullptr, false);
    if (!map.is_object() || !map.contains("session") || !map.contains("timestamp") || !map.contains("token")) {
        return std::nullopt;
    }
    if (!map["session"].is_string() || !map["timestamp"].is_string()) return std::nullopt;
    const std::optional<std::string> wrapped = FromBase64(map["session"].get<std::string>());
    if (!wrapped) return std::nullopt;

    HandshakeSecrets secrets;
    secrets.wrappedKey = *wrapped;
    try {
        secrets.sessionKey = key.Decrypt(*wrapped);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
    const std::optional<std::string> token = Decipher(map["token"], secrets.sessionKey);
    if (!token || secrets.sessionKey.empty()) return std::nullopt;
    secrets.token = *token;

    // The signature was made over the plain values, before the client enciphered them.
    const std::string signature = map["timestamp"].get<std::string>();
    // The timestamp member carries the signature itself, so it is taken out before signing.
    map.erase("timestamp");
    map["session"] = ToBase64(secrets.sessionKey);
    map["token"] = secrets.token;
    if (map.contains("info") && map["info"].is_object()) {
        for (auto& entry : map["info"].items()) {
            // The type travels in the clear, so it enters the signature as it came.
            if (entry.key() == kInfoType) continue;
            const std::optional<std::string> plain = Decipher(entry.value(), secrets.sessionKey);
            if (!plain) return std::nullopt;
            entry.value() = *plain;
        }
    }
    if (SignHandshake(map) != signature) return std::nullopt;
    return secrets;
}

std::string HandshakeAccepted(int heartbeatSeconds) {
    // For 30 seconds this gives {"code":200,"data":{"heartbeat":30}}.
    return nlohmann::json{{"code", 200}, {"data", {{"heartbeat", heartbeatSeconds}}}}.dump();
}

std::string FrameBytes(uint8_t type, std::string body) {
    using QN::Core::NetPacket;
    // The body's size is read here, before the next line moves the body away.
    std::string bytes(NetPacket::HEADER_SIZE + body.size(), '\0');
    NetPacket::Of(type, std::move(body)).WritePacketToBuffer(bytes);
    return bytes;
}

}  // namespace wire
