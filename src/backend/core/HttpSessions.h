#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

class Database;

/// What binds an HTTP request to an account, as the device token binds a game connection. The game server's login
/// hands the client a ticket, in the first step's `loginStamp`; the client sends it with every HTTP request as
/// `Authorization: Bearer <ticket>`, and the HTTP side writes only for the account whose ticket it carries. A login
/// replaces the account's ticket, so a ticket that leaked is good only until the next one.
class HttpSessions {
public:
    static constexpr const char* kHeader = "Authorization";

    /// A new ticket for the account. The store keeps only its digest.
    static std::string Issue(Database& db, const std::string& uuid, int64_t nowMillis);
    /// The account whose ticket the header's value carries, if any.
    static std::optional<std::string> AccountOf(Database& db, std::string_view authorization);
};

}  // namespace backend
