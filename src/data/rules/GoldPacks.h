#pragma once

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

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

/// Two decimals, by writing and reading the number without regard to the system's locale.
inline float ToHundredths(float value) {
    const std::string text = fmt::format("{:.2f}", value);
    float rounded = 0.f;
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    return rounded;
}

/// What an offer of the gold shortage shop gives, which prices by the older gold a minute (the collecting talent's
/// value and the idle gold of every wave passed): a minute's more than that, over the same eight hours, three times
/// more for each offer further down, and the offer's own gold. Counted in floats, as the shop shows it.
inline int LackShopAmount(float goldPerMinute, int index, int baseGold) {
    const float idle = (goldPerMinute + 1.f) * static_cast<float>(std::pow(3.0, index)) * 8.f * 60.f;
    return static_cast<int>(std::ceil(idle)) + baseGold;
}

/// The most gold that one trade of gems for lacking gold books: more than any purchase of the game costs.
inline constexpr int64_t kMostLackGold = 100'000'000;

/// The gems that buy gold that the player lacks: one for each 160, and one for what is left over, so that no gold
/// is free however it is split.
inline int64_t LackGoldPrice(int64_t gold) {
    constexpr int64_t kGoldPerGem = 160;
    return gold > 0 ? (gold + kGoldPerGem - 1) / kGoldPerGem : 0;
}

}  // namespace gold_packs
