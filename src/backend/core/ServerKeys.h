#pragma once

#include <filesystem>
#include <string>

#include "net/wire/RsaKey.h"

namespace backend {

/// The back end's secrets. They are made on the first run and kept in a file that only its owner may read; nothing
/// logs them.
struct ServerKeys {
    wire::RsaKey rsa;
    /// 32 and 16 characters, whose bytes are the AES key and vector of HTTP bodies.
    std::string httpKey;
    std::string httpIv;
    /// 32 characters: the key of the game's own chat routes, whose vector is httpIv.
    std::string chatKey;
    /// The back end's own login to the chat broker, the only one that may speak on the players' admin topics.
    std::string brokerSecret;

    /// Reads the file, or makes the keys and writes it with mode 0600. Throws std::runtime_error.
    static ServerKeys LoadOrCreate(const std::filesystem::path& file);
    /// Makes the chat's keys that are missing.
    void FillChatKeys();
    void Write(const std::filesystem::path& file) const;
};

/// Writes a whole file that only its owner can read, with mode 0600, and renames it into place. Throws
/// std::runtime_error.
void WritePrivateFile(const std::filesystem::path& file, const std::string& text);

}  // namespace backend
