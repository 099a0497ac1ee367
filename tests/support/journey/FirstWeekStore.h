#pragma once

class Journey;

namespace first_week {

struct Diary;

/// The packs of the store that run on the day, bought by taps through the store's sheet as a player would: the daily
/// gift and the monthly pack of the events hub, the login pack, the token store's exchange, the medal subscription
/// and the boost pack that two lost battles bring; the ledger agrees with the game after each.
void BuyStorePacks(Journey& game, Diary& diary);

}  // namespace first_week
