#pragma once

#include <cstdint>

#include "framework/collections/Shared.h"

struct HL_BoosterData;

/// Another player's base, or the player's own, in the defence window's view of it. The type says where the view came
/// from, and so the tab of the raid window that it returns to.
namespace home_base_view {

inline constexpr int kRaidTarget = 0;
inline constexpr int kRevenge = 1;
inline constexpr int kSeason = 2;
inline constexpr int kDefenceLog = 3;

/// Opens the view of the base laid out in the other player's layout. `endTime` is the end of a revenge's window.
void Open(int type, bool canAttack, int stage, const SharedList<HL_BoosterData>& boosters, int64_t endTime);

}  // namespace home_base_view
