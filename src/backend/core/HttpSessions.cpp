#include "backend/core/HttpSessions.h"

#include <openssl/evp.h>

#include "backend/store/Database.h"
#include "net/wire/SecureRandom.h"

namespace backend {
namespace {

constexpr std::string_view kScheme = "Bearer ";
constexpr size_t kTicketBytes = 24;
constexpr size_t kLongestTicket = 128;

std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const unsigned char byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

std::string Digest(std::string_view ticket) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(ticket.data(), ticket.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("cannot digest a session ticket");
    }
    return Hex({reinterpret_cast<const char*>(digest), length});
}

}  // namespace

std::string HttpSessions::Issue(Database& db, const std::string& uuid, int64_t nowMillis) {
    const std::string ticket = Hex(wire::RandomBytes(kTicketBytes));
    db.Execute(
        "INSERT INTO http_sessions (uuid, digest, issued_ms) VALUES (?, ?, ?) "
        "ON CONFLICT (uuid) DO UPDATE SET digest = excluded.digest, issued_ms = excluded.issued_ms",
        {uuid, Digest(ticket), nowMillis});
    return ticket;
}

std::optional<std::string> HttpSessions::AccountOf(Database& db, std::string_view authorization) {
    if (!authorization.starts_with(kScheme)) return std::nullopt;
    const std::string_view ticket = authorization.substr(kScheme.size());
    if (ticket.empty() || ticket.size() > kLongestTicket) return std::nullopt;
    return db.QueryText("SELECT uuid FROM http_sessions WHERE digest = ?", {Digest(ticket)});
}

}  // namespace backend
