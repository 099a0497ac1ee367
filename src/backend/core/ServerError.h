#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace backend {

/// Every code that the back end sends in an ErrorResp. Each has a row in the client's table of error texts, so that
/// the player reads why; a test holds the two together.
enum class ServerError : uint32_t {
    eBadRequest = 400,
    eNotLoggedIn = 401,
    eNotYourAccount = 403,
    eNoSuchThing = 404,
    /// Stamped by the device's clock longer ago than the server remembers its links.
    eStaleRequest = 408,
    eServerFault = 500,
    eNotServedYet = 501,
    eNotEnoughGold = 1001,
    eNotEnoughGems = 1002,
    eNotEnoughStamina = 1003,
    eNotEnoughItems = 1004,
    eAlreadyClaimed = 1005,
    eLimitReached = 1006,
    eNotUnlocked = 1007,
    eAlreadyOwned = 1008,
    /// A gift code that names no gift, or one that this account has redeemed.
    eUnknownCode = 9527,
};

std::span<const ServerError> AllServerErrors();
/// The English text, for the reply's `msg` and the server's log.
const char* ServerErrorText(ServerError error);

/// Thrown by a handler or the ledger to refuse a request. Whatever the request changed is undone.
class Refusal : public std::runtime_error {
public:
    explicit Refusal(ServerError error, const std::string& detail = {});
    ServerError error;
};

/// A refusal that keeps what the request wrote before it: the count of the tries that it refuses, which an undone
/// request would never raise.
class KeptRefusal : public Refusal {
public:
    using Refusal::Refusal;
};

}  // namespace backend
