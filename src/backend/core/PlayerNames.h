#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "engine/core/base/Strings.h"

namespace backend {

/// The longest name that a player may take, in bytes of its UTF-8.
inline constexpr size_t kMostNameBytes = 64;

/// Whether a player may take this name, on the game server and the HTTP side alike: at most `kMostNameBytes`, no
/// control characters, and something that others see, not blanks, invisible marks or spaces of any width alone.
inline bool IsPlayerName(std::string_view name) {
    if (name.size() > kMostNameBytes) return false;
    const std::u32string letters = engine::ToUtf32(name);
    const auto control = [](char32_t c) { return c < U' ' || c == 0x7F; };
    const auto invisible = [](char32_t c) {
        return c <= U' ' || (c >= 0x7F && c <= 0xA0) || c == 0x1680 || (c >= 0x2000 && c <= 0x200F) ||
               (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) || c == 0x3000 || c == 0xFEFF;
    };
    return std::ranges::none_of(letters, control) && !std::ranges::all_of(letters, invisible);
}

}  // namespace backend
