/*
 * Ties HTTP requests to accounts by storing the digest of each issued ticket and matching it
 * against the digest of the ticket that a request presents, so the ticket's own text does not
 * enter the table.
 */
#include "backend/core/HttpSessions.h"

#include "backend/core/TicketDigest.h"
#include "backend/store/Database.h"
#include "net/wire/Md5.h"
#include "net/wire/SecureRandom.h"

namespace backend {
namespace {

constexpr std::string_view kScheme = "Bearer ";
constexpr size_t kTicketBytes = 24;
constexpr size_t kLongestTicket = 128;

}  // namespace

std::string HttpSessions::Issue(Database& db, const std::string& uuid, int64_t nowMillis) {
    const std::string ticket = wire::ToHex(wire::RandomBytes(kTicketBytes));
    // The conflict on uuid turns a later login into an update, so the earlier ticket's digest is
    // gone.
    db.Execute(
        "INSERT INTO http_sessions (uuid, digest, issued_ms) VALUES (?, ?, ?) "
        "ON CONFLICT (uuid) DO UPDATE SET digest = excluded.digest, issued_ms = excluded.issued_ms",
        {uuid, TicketDigest(ticket), nowMillis});
    return ticket;
}

std::optional<std::string> HttpSessions::AccountOf(Database& db, std::string_view authorization) {
    if (!authorization.starts_with(kScheme)) return std::nullopt;
    const std::string_view ticket = authorization.substr(kScheme.size());
    // The length is bounded before the digest is taken, so an oversized header costs no hashing.
    if (ticket.empty() || ticket.size() > kLongestTicket) return std::nullopt;
    return db.QueryText("SELECT uuid FROM http_sessions WHERE digest = ?", {TicketDigest(ticket)});
}

}  // namespace backend
