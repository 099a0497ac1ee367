#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// For keys and tokens. It leaves the game's seeded stream alone, so network traffic never changes a battle.

namespace wire {

std::string RandomBytes(size_t count);
/// The bound is above 0 and excluded.
uint32_t RandomBelow(uint32_t bound);
/// Hexadecimal digits in groups of 8, 4, 4, 4 and 12.
std::string RandomUuid();
/// The same form, of 16 bytes given.
std::string UuidOf(std::string_view bytes);

}  // namespace wire
