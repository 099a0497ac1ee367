#pragma once

namespace backend {

class Ledger;

/// The packs that a player buys once ever: the first-purchase pack; the special offer's two packs, and the two
/// together, which is bought only while neither is and closes both; the packs of a level reached and of a login day,
/// whose level or day comes once.
namespace once_packs {

bool IsOncePack(int chargeType);
bool IsBought(const Ledger& ledger, int chargeType);
/// Books the purchase, or refuses it with eAlreadyClaimed when the pack, or one that holds it, was bought.
void Book(Ledger& ledger, int chargeType);

}  // namespace once_packs
}  // namespace backend
