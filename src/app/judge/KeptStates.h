#pragma once

#include <string>

#include "game/record/BattleRecord.h"

namespace case_flight {

/// Why the device's state that the record keeps at its first frame cannot be the player's, as the server knows it from
/// the flight's login, or empty. The server tells every device whether it ever booked one of the player's timed boxes
/// and whether the player ever started a box's wait: a record that no box ever dropped where the server booked one,
/// or that the boxes' lesson was seen where no wait was ever started, was kept by no device of the player's. Asked of
/// each kept state before the flight takes it.
std::string KeptDiffers(const battle_record::Event& kept);

}  // namespace case_flight
