#pragma once

#include <optional>
#include <string>
#include <string_view>

// The cipher of HTTP bodies: AES-256-CBC with PKCS#7 padding, written as Base64. Both functions give nothing unless
// the key has 32 bytes and the vector 16.

namespace wire {

inline constexpr size_t kAesKeySize = 32;
inline constexpr size_t kAesBlockSize = 16;

std::optional<std::string> AesEncryptToBase64(std::string_view plain, std::string_view key, std::string_view iv);
std::optional<std::string> AesDecryptFromBase64(std::string_view text, std::string_view key, std::string_view iv);

}  // namespace wire
