#pragma once

#include <string>
#include <vector>

#include "engine/core/base/OrderedMap.h"

/// A facet of GameManager: maps and lists as JSON texts, in the form `[{"key":"a","value":"b"}]`.
/// The readers skip an element that is not well formed, and throw for a text that is no JSON.
class PairLists {
public:
    using TextMap = engine::OrderedMap<std::string, std::string>;
    using NumberMap = engine::OrderedMap<std::string, int>;
    using NumberAndTextMap = engine::OrderedMap<std::string, std::pair<int, std::string>>;
    using TextList = std::vector<std::string>;

    static std::string GenerateJsonStr(const TextMap& map);
    static std::string GenerateJsonStr(const NumberMap& map);
    static std::string GenerateJsonStr(const NumberAndTextMap& map);
    static std::string GenerateJsonStr(const TextList& list);

    // These empty their result first, and are false for an empty text.
    static bool LoadFromJsonStr(std::string_view text, TextMap& map);
    static bool LoadFromJsonStr(std::string_view text, NumberAndTextMap& map);
    static bool LoadFromJsonStr(std::string_view text, TextList& list);
    /// An empty text leaves the map as it is.
    static void LoadFromJsonStr(NumberMap& map, std::string_view text);
};
