#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Tables, rows and lists have a name and are addressed by their position.

/// The position of the first item of that name, or -1.
template <class Items, class NameOf = std::identity>
int PositionOf(const Items& items, std::string_view name, NameOf nameOf = {}) {
    int position = 0;
    for (const auto& item : items) {
        if (std::invoke(nameOf, item) == name) return position;
        ++position;
    }
    return -1;
}

template <class Items, class NameOf>
std::vector<std::string> NamesOf(const Items& items, NameOf nameOf) {
    std::vector<std::string> names;
    for (const auto& item : items) names.push_back(std::invoke(nameOf, item));
    return names;
}

/// Refills a cache of names only when their number has changed.
template <class Items, class NameOf>
const std::vector<std::string>& CachedNames(std::vector<std::string>& cache, const Items& items, NameOf nameOf) {
    if (cache.size() != items.size()) cache = NamesOf(items, nameOf);
    return cache;
}
