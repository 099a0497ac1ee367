#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/wire/RsaKey.h"

// The server's side of a handshake: what a client's type-2 frame holds, and what the server answers.

namespace wire {

struct HandshakeSecrets {
    /// The key that enciphers everything after the handshake.
    std::string sessionKey;
    /// The device token, which names the player's device for as long as it keeps its settings.
    std::string token;
    /// The session key as the client wrapped it under the server's key. The wrapping is padded at random, so no two
    /// honest handshakes share it, even those of one run that reconnects with the same session key.
    std::string wrappedKey;
};

/// The secrets of a handshake whose JSON parses, whose session key unwraps under `key` and whose signature holds;
/// nothing otherwise. The values under "info", other than its type, are deciphered before the signature is checked.
std::optional<HandshakeSecrets> OpenHandshake(std::string_view json, const RsaKey& key);

/// The deciphered answer that lets a client go on, with the heartbeat interval in seconds.
std::string HandshakeAccepted(int heartbeatSeconds);

/// A whole frame: its header, then the body.
std::string FrameBytes(uint8_t type, std::string body = {});

}  // namespace wire
