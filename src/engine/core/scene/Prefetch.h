#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/scene/Node.h"

namespace engine {

/// For a walk over thousands of components, which lie scattered and outgrow the cache: asks ahead for the memory of
/// those that come soon after `index`, and of their nodes. The list may hold nulls.
template <class T>
void PrefetchAhead(const std::vector<T*>& components, size_t index) {
    constexpr size_t kNodeLead = 8;
    constexpr size_t kComponentLead = 2 * kNodeLead;
    constexpr size_t kCacheLine = 64;
    constexpr size_t kLines = 3;
    const auto prefetch = [](const void* object) {
        for (size_t line = 0; line < kLines; ++line)
            __builtin_prefetch(static_cast<const char*>(object) + line * kCacheLine);
    };

    if (index + kComponentLead >= components.size()) return;
    if (const T* later = components[index + kComponentLead]) prefetch(later);
    if (const T* soon = components[index + kNodeLead]) prefetch(&soon->GetNode());
}

}  // namespace engine
