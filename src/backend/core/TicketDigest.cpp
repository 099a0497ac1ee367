/*
 * Hashes the ticket's bytes with SHA-256 in one call and spells the result as 64 hexadecimal
 * digits, or throws when the hashing fails.
 */
#include "backend/core/TicketDigest.h"

#include <openssl/evp.h>

#include <cstddef>
#include <stdexcept>

namespace backend {

std::string TicketDigest(std::string_view ticket) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(ticket.data(), ticket.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("cannot digest a session ticket");
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size_t{length} * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: 0x0A gives "0a", so each byte keeps two digits.
        text += kDigits[digest[i] >> 4];
        text += kDigits[digest[i] & 0xF];
    }
    return text;
}

}  // namespace backend
