#include "net/wire/Sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

#include "net/wire/OpenSsl.h"

namespace wire {

std::string Sha256(std::string_view bytes) {
    // Fetched once, as the library would otherwise look it up among its providers at every call.
    static const EVP_MD* const sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    if (!sha256) throw std::runtime_error("SHA-256 is not available");
    std::string digest(EVP_MD_get_size(sha256), '\0');
    if (EVP_Digest(bytes.data(), bytes.size(), Raw(digest), nullptr, sha256, nullptr) != 1) {
        throw std::runtime_error("SHA-256 is not available");
    }
    return digest;
}

}  // namespace wire
