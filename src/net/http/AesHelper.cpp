/*
 * Wraps the AES functions of the wire layer, completing the key through Key and taking the vector
 * from the current NetSettings on each call.
 */
#include "net/http/AesHelper.h"

#include <stdexcept>

#include "net/NetSettings.h"
#include "net/wire/Aes.h"

namespace Velk::Net {

const std::string& AesHelper::IvBytes() {
    return NetSettings::Current().httpIv;
}

std::string AesHelper::Key(std::string_view keyText) {
    if (keyText.size() >= wire::kAesKeySize) return std::string(keyText);
    // With a key size of 32, a text of 20 characters is followed by the first 12 of the vector.
    const size_t missing = wire::kAesKeySize - keyText.size();
    if (missing > IvBytes().size()) throw std::invalid_argument("the HTTP key is too short");
    return std::string(keyText) + IvBytes().substr(0, missing);
}

std::string AesHelper::Encrypt(std::string_view bytes, std::string_view keyText) {
    std::optional<std::string> text = wire::AesEncryptToBase64(bytes, Key(keyText), IvBytes());
    if (!text) throw std::invalid_argument("the HTTP key must have 32 bytes, and its vector 16");
    return std::move(*text);
}

std::optional<std::string> AesHelper::Decrypt(std::string_view text, std::string_view keyText) {
    // Key throws when the text cannot be filled up; catching that here leaves callers a single
    // failure result to test.
    try {
        return wire::AesDecryptFromBase64(text, Key(keyText), IvBytes());
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

}  // namespace Velk::Net
