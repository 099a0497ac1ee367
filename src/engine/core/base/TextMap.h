#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

/// Hashes a std::string and a view of one alike, so that a map keyed by texts is searched without a copy.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

/// A hash map keyed by texts and searched by views. A search reads a bucket or two, where a tree reads a node at
/// each level, which in a fight's rare frames are all out of the caches.
template <class Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

}  // namespace engine
