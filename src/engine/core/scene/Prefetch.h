#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/scene/Node.h"

namespace engine {

/// Asks for memory that is about to be read. Any address will do, null included.
inline void Prefetch(const void* memory, size_t cacheLines = 1) {
    constexpr size_t kCacheLine = 64;
    for (size_t line = 0; line < cacheLines; ++line) {
        __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(memory) + line * kCacheLine));
    }
}

/// For a walk over thousands of components, which lie scattered and outgrow the cache: asks ahead for those that come
/// soon after `index`, and for their nodes' transforms. The list may hold nulls.
template <class T>
void PrefetchAhead(const std::vector<T*>& components, size_t index, size_t componentLines, size_t nodeLines) {
    constexpr size_t kNodeLead = 8;
    constexpr size_t kComponentLead = 3 * kNodeLead;
    if (index + kComponentLead >= components.size()) return;
    Prefetch(components[index + kComponentLead], componentLines);
    if (const T* soon = components[index + kNodeLead]) Prefetch(&soon->GetNode(), nodeLines);
}

}  // namespace engine
