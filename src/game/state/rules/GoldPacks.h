#pragma once

#include <cmath>
#include <cstdint>

/// What a gold pack of the shop gives: idle gold of eight hours, three times more for each pack further down the
/// list, and the pack's own gold. The shop and its server count it alike, from the gold a minute that the furthest
/// stage brings.
namespace gold_packs {

/// Stages past this one bring the same idle gold as it.
inline constexpr int kLastRatedStage = 14;

inline int Amount(float goldPerMinute, int index, int baseGold) {
    constexpr double kMinutes = 8 * 60;
    constexpr double kFactor = 3;
    const double idle = static_cast<double>(goldPerMinute) * std::pow(kFactor, index) * kMinutes;
    return static_cast<int>(std::ceil(idle)) + baseGold;
}

/// An hourly amount as gold a minute, to two decimals.
inline float PerMinute(int goldPerHour) {
    return static_cast<float>(std::round(goldPerHour / 60.0 * 100.0) / 100.0);
}

}  // namespace gold_packs
