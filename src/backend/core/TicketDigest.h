#pragma once

#include <string>
#include <string_view>

namespace backend {

/// The digest by which the store knows a session ticket, in lower-case hexadecimal: the store never holds a ticket
/// itself. The chat broker's plugin checks a player's login against the same digests.
std::string TicketDigest(std::string_view ticket);

}  // namespace backend
