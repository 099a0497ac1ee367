#include "net/wire/Md5.h"

#include <openssl/evp.h>

#include <stdexcept>

#include "net/wire/OpenSsl.h"

namespace wire {

std::string Md5(std::string_view bytes) {
    // Fetched once: handed the built-in one, the library looks the algorithm up among its providers at every call.
    static const EVP_MD* const md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    if (!md5) throw std::runtime_error("MD5 is not available");
    std::string digest(EVP_MD_get_size(md5), '\0');
    if (EVP_Digest(bytes.data(), bytes.size(), Raw(digest), nullptr, md5, nullptr) != 1) {
        throw std::runtime_error("MD5 is not available");
    }
    return digest;
}

std::string ToHex(std::string_view bytes) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : bytes) text += {kDigits[byte >> 4], kDigits[byte & 0xF]};
    return text;
}

}  // namespace wire
