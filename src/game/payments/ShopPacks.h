#pragma once

#include <string>

#include "game/Facets.h"

/// What the shop's currency packs give and ask, and the payload that a gem pack is bought with.
namespace shop_packs {

/// Idle gold of 8 hours, times 3 for each pack further down, and the pack's own amount; 0 past the last pack.
int GoldPackAmount(int index);
/// The gem price of a gold pack; 0 past the last pack.
int GoldPackPrice(int index);
/// A gem pack's gems, twice over until that pack is first bought.
int GemPackGems(int index);
/// The pay id of a gem pack, or -1.
int GemPackPayId(int index);
/// The enciphered purchase record that goes to the store with the pay id.
std::string GemPackPayload(int index);
/// Whether the first purchase of that pack still counts twice.
bool IsFirstGemPurchase(int index);

/// The amount to grant for a purchase of gold that the server answered: the local amount when the two are within the
/// rounding that the server may do, else the server's.
int GoldToGrant(int local, int server);

}  // namespace shop_packs
