/*
 * Turns a store order into text and back, with Parse refusing whatever strays from the form.
 */
#include "net/wire/StoreOrder.h"

#include <charconv>

namespace {

/// Longer numbers than this are not a store's.
constexpr size_t kLongestNumber = 64;

bool IsNumberCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
}

}  // namespace

std::string StoreOrder::Text() const {
    return std::to_string(payId) + ":" + number;
}

std::optional<StoreOrder> StoreOrder::Parse(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    StoreOrder order;
    const char* end = text.data() + colon;
    const auto [stop, error] = std::from_chars(text.data(), end, order.payId);
    // The number must fill everything before the colon: "4x:a" stops early, an overflow sets the
    // error, and "-4:a" parses but is not above 0. "04:a" passes, and Text writes it as "4:a".
    if (error != std::errc{} || stop != end || order.payId <= 0) return std::nullopt;
    const std::string_view number = text.substr(colon + 1);
    if (number.empty() || number.size() > kLongestNumber) return std::nullopt;
    // A second colon is refused here too.
    for (const char c : number) {
        if (!IsNumberCharacter(c)) return std::nullopt;
    }
    order.number = std::string(number);
    return order;
}
