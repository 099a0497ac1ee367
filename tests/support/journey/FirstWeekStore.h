#pragma once

class Journey;

namespace first_week {

struct Diary;

/// The packs and goods of the store that the day offers, bought by taps as a player would, through the store's sheet
/// or for gems and tokens: on the second day the daily gift and a monthly pack of the events hub, and a Christmas pack
/// of stockings; on the fifth the week's tokens spent in the token store and the boost pack that two lost battles
/// bring; on the sixth a stage gift, the player's own pack, gold, a gem shop good, a piece of the equipment mall and
/// stamina. The ledger agrees with the game after each.
void BuyStorePacks(Journey& game, Diary& diary);

}  // namespace first_week
