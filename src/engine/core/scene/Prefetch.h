#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

inline constexpr size_t kCacheLine = 64;

/// Asks for memory that is about to be read. Any address will do, null included.
inline void Prefetch(const void* memory, size_t cacheLines = 1) {
    for (size_t line = 0; line < cacheLines; ++line) {
        __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(memory) + line * kCacheLine));
    }
}

/// Asks for one line of an object, counted from its start: objects of a line or more begin on one.
inline void PrefetchLine(const void* object, size_t line) {
    Prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(object) + line * kCacheLine));
}

}  // namespace engine
