#pragma once

#include <cstdint>

namespace backend {

class Ledger;

/// The client doubles the gold of the day's first campaign battle, but not on the player's first day. The login
/// record tells it so, and the settlement books it.
bool FirstBattlePaysDouble(const Ledger& ledger, int64_t registeredMillis);

}  // namespace backend
