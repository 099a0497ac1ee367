#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The pretend store's own book of the purchases that it has said yes to and that the game has not yet taken over.
/// A real store keeps this on its side and reports such purchases again; here it is a file of the device. A sale is
/// in the book, with the key that the store made for it, before the store's server is asked for its order, and with
/// its order before the game hears of it: a game killed at any instant in between finds the sale at its next start,
/// asks for its order again with the same key, and gets the same one.
namespace store_sales {

struct Sale {
    int billingId = 0;
    std::string payload;
    /// Empty until the store's server has given it.
    std::string order;
    /// The store's own name for the sale, which the store's server keeps with its receipt.
    std::string key;
    /// When its sheet opened, in milliseconds of the store's clock: the moment of the sale that the player saw.
    int64_t openedAtMillis = 0;
};

/// The store's own server's answer: the order text of the sale; an empty text when it refuses the sale; nothing
/// when no answer came, as when the link is down.
using DeskAnswer = std::function<void(std::optional<std::string> order)>;
/// The store's own server, which keeps the receipt of a sale for the game server to look up by its order: given the
/// sale, it records it to the signed-in player's account and answers, now or later. The same key asked again gets
/// the same order. Without one the store makes its own order numbers, which no game server delivers.
using ReceiptDesk = std::function<void(const Sale& sale, DeskAnswer answer)>;
void SetReceiptDesk(ReceiptDesk desk);
const ReceiptDesk& CurrentDesk();

/// Books a new sale, with a key of its own, and asks the desk for its order. A sale that the desk sells is booked
/// with its order before `answer` hears it; one that it refuses, or does not answer, is taken off the book: the
/// store says no. The sale is the one that the sheet showed when it opened, at `openedAtMillis`.
void Sell(int billingId, const std::string& payload, int64_t openedAtMillis,
          std::function<void(std::optional<Sale> sold)> answer);

/// The game holds the purchase itself now. Nothing for an order that the book does not hold.
void Finish(std::string_view order);
/// In the order sold. A book that does not read is empty.
std::vector<Sale> Unfinished();
/// The sales of the book that have no order yet, as after a kill while the desk was asked, are asked for it again:
/// each that gets one is booked with it and given to `sold`; one that the desk refuses leaves the book, and one that
/// gets no answer stays for the next time.
void AskAgain(const std::function<void(const Sale& sale)>& sold);

}  // namespace store_sales
