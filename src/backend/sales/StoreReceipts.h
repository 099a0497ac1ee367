#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

class Database;

/// The store's receipt of a sale: what the pretend store sold, to which account and with the payload that the game
/// handed it. A real store keeps these on its side and the game server asks it about an order; here the store writes
/// them into the server's store through `Backend::SellInStore`, and `Pay` delivers an order only against its receipt.
struct StoreReceipt {
    /// The order text that the store hands the game, `StoreOrder` of the pay id and a number no other order shares.
    std::string order;
    /// The account that the store sold to.
    std::string uuid;
    int payId = 0;
    /// The payload as the game built it, enciphered.
    std::string payload;
    /// The payload's message, when it deciphers and reads; empty otherwise.
    std::optional<std::string> items;
    int64_t soldAtMillis = 0;
};

/// Writes the receipt of a new sale and gives its order text. A sale that carries the store's key for it is made
/// once: the same account and key asked again get the order of the first time, whatever else the asking says.
std::string RecordSale(Database& db, const std::string& uuid, int payId, const std::string& payload,
                       std::optional<std::string> items, int64_t nowMillis, const std::string& saleKey = {});

/// The receipt of an order text, if the store sold it.
std::optional<StoreReceipt> FindReceipt(Database& db, std::string_view order);

}  // namespace backend
