#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The order text that a store hands over after a purchase, and that the game server alone receives: it names the
/// product, by its pay id, and the store's own number of the order, which no other order shares. Written
/// "<pay id>:<order number>", as in "4:7f3a09c2"; the number holds letters, digits, '-' and '_' only.
struct StoreOrder {
    int payId = 0;
    std::string number;

    std::string Text() const;
    /// Nothing for a text that does not follow the form, or that names no product above 0.
    static std::optional<StoreOrder> Parse(std::string_view text);
};
