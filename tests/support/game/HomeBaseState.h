#pragma once

#include <cstdint>

/// A player's home base as the server's records would give it to the game, put straight into the game's state: what
/// the homeland's window tests and the gallery start from.
namespace home_base_state {

/// The trophies of that player on the ladder, and the most it has held.
inline constexpr int kTrophies = 1240;
inline constexpr int kBestTrophies = 1300;

/// Past the third deck's stage, with its lessons seen: the outpost on deck 0 with two flak turrets and the sentinel,
/// the redoubt on deck 1 with a spread battery, three flak turrets and a spread battery in store, `kTrophies`, and
/// a cannon-attack booster running in the first slot.
void LaidOut(int stage = 29);

}  // namespace home_base_state
