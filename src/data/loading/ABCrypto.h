#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

/// The asset pipeline's scrambler: a key byte, and then every byte of the file XOR that key. It hides nothing from
/// anyone who looks. A file that cannot be read or written throws.
class ABCrypto {
public:
    using Path = std::filesystem::path;

    /// With a random key from 0 to 127.
    static void Encrypt(const Path& source, const Path& destination);
    static void Encrypt(const Path& source, const Path& destination, uint8_t key);

    static void Decrypt(const Path& source, const Path& destination);
    static std::string Decrypt(const Path& source);
    /// Throws std::invalid_argument when there is not even a key.
    static std::string Decrypt(std::span<const std::byte> bytes);
};
