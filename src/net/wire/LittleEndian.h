#pragma once

#include <cstdint>
#include <span>

namespace wire {

inline constexpr size_t kWordSize = 4;

/// The first four bytes, low byte first; those that are missing count as zero.
inline uint32_t LoadWord(std::span<const char> bytes) {
    uint32_t word = 0;
    for (size_t i = 0; i < kWordSize && i < bytes.size(); ++i)
        word |= uint32_t{static_cast<uint8_t>(bytes[i])} << 8 * i;
    return word;
}

inline void StoreWord(uint32_t word, std::span<char> bytes) {
    for (size_t i = 0; i < kWordSize; ++i) bytes[i] = static_cast<char>(word >> 8 * i);
}

}  // namespace wire
