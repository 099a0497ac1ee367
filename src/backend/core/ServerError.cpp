/*
 * Holds the refusal codes as a list, their English texts and the exception that carries a code out
 * of a handler. The text of a code serves both as a Refusal's default message and as the `msg` of
 * the reply that Service builds.
 */
#include "backend/core/ServerError.h"

#include <array>

namespace backend {
namespace {

// The array takes its size from its entries, so a code added to the enum but not here still
// compiles and is left out of AllServerErrors.
constexpr std::array kAll{
    ServerError::eBadRequest,     ServerError::eNotLoggedIn,    ServerError::eNotYourAccount,
    ServerError::eNoSuchThing,    ServerError::eServerFault,    ServerError::eNotServedYet,
    ServerError::eNotEnoughGold,  ServerError::eNotEnoughGems,  ServerError::eNotEnoughStamina,
    ServerError::eNotEnoughItems, ServerError::eAlreadyClaimed, ServerError::eLimitReached,
    ServerError::eNotUnlocked,    ServerError::eAlreadyOwned,   ServerError::eStaleRequest,
    ServerError::eUnknownCode,
};

}  // namespace

// The span views an array of static storage, so it stays valid for the whole run.
std::span<const ServerError> AllServerErrors() {
    return kAll;
}

const char* ServerErrorText(ServerError error) {
    // There is no default case, which lets a compiler warn when a new code has no text.
    switch (error) {
        case ServerError::eBadRequest:
            return "The request could not be read.";
        case ServerError::eNotLoggedIn:
            return "Please log in again.";
        case ServerError::eNotYourAccount:
            return "This account belongs to another device.";
        case ServerError::eNoSuchThing:
            return "That does not exist.";
        case ServerError::eStaleRequest:
            return "This device's clock is wrong. Please set it right and try again.";
        case ServerError::eServerFault:
            return "Something went wrong on the server. Please try again.";
        case ServerError::eUnknownCode:
            return "That code cannot be redeemed.";
        case ServerError::eNotServedYet:
            return "This feature is not open yet.";
        case ServerError::eNotEnoughGold:
            return "Not enough gold.";
        case ServerError::eNotEnoughGems:
            return "Not enough gems.";
        case ServerError::eNotEnoughStamina:
            return "Not enough stamina.";
        case ServerError::eNotEnoughItems:
            return "Not enough items.";
        case ServerError::eAlreadyClaimed:
            return "Already claimed.";
        case ServerError::eLimitReached:
            return "No more today.";
        case ServerError::eNotUnlocked:
            return "Not unlocked yet.";
        case ServerError::eAlreadyOwned:
            return "Already owned.";
    }
    // Reached only by a value that is none of the named codes, such as a number cast to the enum.
    return "Refused.";
}

// A detail replaces the code's text in what(), which Service logs. Service builds its reply from
// the code alone, so the player does not see the detail.
Refusal::Refusal(ServerError refused, const std::string& detail)
    : std::runtime_error(detail.empty() ? ServerErrorText(refused) : detail), error(refused) {}

}  // namespace backend
