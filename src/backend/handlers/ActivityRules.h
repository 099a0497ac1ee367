#pragma once

#include <cstdint>

namespace backend {

/// Each activity's entries in a day, which the activity list names to the client as well: the free ones, and those
/// that gems buy, at this price each.
inline constexpr int64_t kActivityFreeEntries = 3;
inline constexpr int64_t kActivityBoughtEntries = 2;
inline constexpr int64_t kActivityEntryGems = 50;

}  // namespace backend
