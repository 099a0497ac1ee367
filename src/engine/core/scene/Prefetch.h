#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

/// Asks for memory that is about to be read. Any address will do, null included.
inline void Prefetch(const void* memory, size_t cacheLines = 1) {
    constexpr size_t kCacheLine = 64;
    for (size_t line = 0; line < cacheLines; ++line) {
        __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(memory) + line * kCacheLine));
    }
}

}  // namespace engine
