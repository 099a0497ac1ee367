/*
 * Converts bytes to Base64 and back with OpenSSL's block functions, adding the strict checks and
 * exact lengths that these leave to the caller.
 */
#include "net/wire/Base64.h"

#include <openssl/evp.h>

#include "net/wire/OpenSsl.h"

namespace wire {

std::string ToBase64(std::string_view bytes) {
    // The extra byte is for the NUL that EVP_EncodeBlock appends but does not count: 10 bytes need
    // 17, and the text ends with 16.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Raw(text), Raw(bytes), static_cast<int>(bytes.size())));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string digits(text);
    std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });

    // The library takes padding anywhere, and decodes it as zeros.
    const size_t end = std::min(digits.find_first_not_of(kAlphabet), digits.size());
    const std::string_view padding = std::string_view(digits).substr(end);
    if (digits.size() % 4 != 0 || !std::string_view("==").starts_with(padding)) return std::nullopt;

    std::string bytes(digits.size() / 4 * 3, '\0');
    if (EVP_DecodeBlock(Raw(bytes), Raw(digits), static_cast<int>(digits.size())) < 0) return std::nullopt;
    // The decoder counts padding as bytes: "QQ==" yields three, of which two are dropped to leave
    // "A".
    bytes.resize(bytes.size() - padding.size());
    return bytes;
}

}  // namespace wire
