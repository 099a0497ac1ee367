#pragma once

namespace PlaneTcp {
class Person;
}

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
/// Refuses with eNotUnlocked a level pack before the player's rank level (counted from 1, as the game shows it) has
/// reached its level, and a login pack before the player has logged in on as many days as its day; any other pack
/// passes.
void RefuseUnreached(const Ledger& ledger, const PlaneTcp::Person& record, int chargeType);

}  // namespace once_packs
}  // namespace backend
