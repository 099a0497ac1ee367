#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Velk::Net {

/// The cipher of HTTP bodies, purchase payloads and ranking cards. The key's characters are its bytes.
class AesHelper {
public:
    static const std::string& IvBytes();
    /// Fills a short key up to 32 characters from the vector. Throws std::invalid_argument when that is too little.
    static std::string Key(std::string_view keyText);

    /// Base64 text. Throws std::invalid_argument when the key or the vector is unusable.
    static std::string Encrypt(std::string_view bytes, std::string_view keyText);
    /// Nothing on any failure.
    static std::optional<std::string> Decrypt(std::string_view text, std::string_view keyText);
};

}  // namespace Velk::Net
