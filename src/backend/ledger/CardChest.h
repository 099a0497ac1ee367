#pragma once

namespace backend {

class Ledger;

/// The free obsidian chest of a player who holds both month cards: one waits on each of the server's days on which
/// both are in force, and one more after each card bought while both are, as the game offers it then. The login
/// reports whether one waits; the chest's request takes it.
namespace card_chest {

/// Whether a chest waits. The day's first look while both cards are in force keeps it waiting to the day's end, so
/// that a card that runs out in the day does not take back the chest that the game was told of.
bool IsWaiting(Ledger& ledger);
/// After a card's delivery: with both cards in force a chest waits, though the day's was taken.
void Offer(Ledger& ledger);
/// Takes the waiting chest; false when none waits.
bool Take(Ledger& ledger);

}  // namespace card_chest
}  // namespace backend
