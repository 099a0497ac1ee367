#pragma once

#include <cstdint>

class DataSets;

namespace backend {

class Ledger;

/// Whether the player may show this avatar: a row of the avatar table, and for a pilot's portrait (row 22 + n for
/// pilot n) only while the player owns that pilot.
bool MayShowAvatar(const DataSets& tables, const Ledger& ledger, uint32_t index);

}  // namespace backend
