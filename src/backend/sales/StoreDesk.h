#pragma once

#include <cstddef>
#include <string>

namespace backend {

class Service;
struct ServerKeys;

/// The most bytes of a payload that the desk takes: a pack's payload is a few hundred.
constexpr size_t kMostPayloadBytes = size_t{16} * 1024;
/// The most bytes of the key that the store makes for a sale.
constexpr size_t kMostSaleKeyBytes = 64;
/// The longest that a store's sheet is taken to have stood open before its sale: a sale is made at the moment that
/// its sheet opened, when that lies within this much before the desk hears of it.
constexpr int64_t kLongestSheetMillis = int64_t{10} * 60'000;

/// The pretend store's desk, as the game's own process and the HTTP side both reach it: records the sale of a product
/// to an account, with the payload that the game built, and gives the order text that the store hands the game.
/// Empty for a pay id below 1, no account, or a payload or key beyond its bound. The payload is deciphered as it
/// arrives, so that the order's delivery reads the message that the game built. The sale is made when its sheet
/// opened (`openedAtMillis`, the store's clock), within the bound above; else, or without it, now: an offer's order
/// then brings the offer that the sheet stood for, though its run may have ended before the player confirmed.
std::string SellInStore(Service& service, const ServerKeys& keys, const std::string& uuid, int payId,
                        const std::string& payload, const std::string& saleKey, int64_t openedAtMillis = 0);

}  // namespace backend
