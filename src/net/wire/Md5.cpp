#include "net/wire/Md5.h"

#include <openssl/evp.h>

#include <stdexcept>

#include "net/wire/OpenSsl.h"

namespace wire {

std::string Md5(std::string_view bytes) {
    std::string digest(EVP_MD_get_size(EVP_md5()), '\0');
    if (EVP_Digest(bytes.data(), bytes.size(), Raw(digest), nullptr, EVP_md5(), nullptr) != 1) {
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
