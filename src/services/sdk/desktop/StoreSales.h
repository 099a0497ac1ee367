#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// The pretend store's own book of the purchases that it has said yes to and that the game has not yet taken over.
/// A real store keeps this on its side and reports such purchases again; here it is a file of the device, written
/// before the game hears of the sale, so that a game killed in between still gets the purchase at its next start.
namespace store_sales {

struct Sale {
    int billingId = 0;
    std::string payload;
    std::string order;
};

/// The store's own server, which keeps the receipt of a sale for the game server to look up by its order: given the
/// product and the payload, it records the sale to the signed-in player's account and gives the order text, or an
/// empty text when it refuses the sale. Without one the store makes its own order numbers, which no game server
/// delivers.
using ReceiptDesk = std::function<std::string(int billingId, const std::string& payload)>;
void SetReceiptDesk(ReceiptDesk desk);
/// The order text of a new sale: the desk's, or one of the store's own without a desk. Empty when the desk refuses.
std::string Sell(int billingId, const std::string& payload);

void Record(const Sale& sale);
/// The game holds the purchase itself now. Nothing for an order that the book does not hold.
void Finish(std::string_view order);
/// In the order sold. A book that does not read is empty.
std::vector<Sale> Unfinished();

}  // namespace store_sales
