/*
 * Turns maps and lists into JSON arrays of small objects and reads them back. The writers share
 * Generate and differ in the function that shapes one entry. The readers share Load, which empties
 * the container, parses the text and hands over its elements one by one; LoadMap adds to it the
 * pairing of a key with a value.
 */
#include "save/files/PairLists.h"

#include <nlohmann/json.hpp>

#include "framework/json/Json.h"

namespace {

template <class Entries, class ToObject>
std::string Generate(const Entries& entries, ToObject toObject) {
    Json array = Json::array();
    for (const auto& entry : entries) array.push_back(toObject(entry));
    return json::Compact(array);
}

constexpr auto kKeyAndValue = [](const auto& entry) { return Json{{"key", entry.first}, {"value", entry.second}}; };

/// The members of an object count as elements too.
template <class Entries, class Add>
bool Load(std::string_view text, Entries& entries, Add add) {
    // Cleared before the parse, so a text that makes it throw leaves the container empty, not with
    // its old entries.
    entries.clear();
    if (text.empty()) return false;
    const Json elements = json::Parse(text);
    // A bare number or string is valid JSON without elements: nothing is added, and the result is
    // still true.
    if (elements.is_structured()) std::for_each(elements.begin(), elements.end(), add);
    return true;
}

template <class Map, class FindValue>
bool LoadMap(std::string_view text, Map& map, FindValue findValue) {
    return Load(text, map, [&](const Json& element) {
        const auto key = json::Text(element, "key");
        const auto value = findValue(element);
        // For a repeated key the last value stays: "a" with 1 and then "a" with 2 gives 2.
        if (key && value) map[*key] = *value;
    });
}

}  // namespace

std::string PairLists::GenerateJsonStr(const TextMap& map) {
    return Generate(map, kKeyAndValue);
}

std::string PairLists::GenerateJsonStr(const NumberMap& map) {
    return Generate(map, kKeyAndValue);
}

std::string PairLists::GenerateJsonStr(const NumberAndTextMap& map) {
    return Generate(map, [](const auto& entry) {
        return Json{{"key", entry.first}, {"value1", entry.second.first}, {"value2", entry.second.second}};
    });
}

std::string PairLists::GenerateJsonStr(const TextList& list) {
    return Generate(list, [](const std::string& value) { return Json{{"value", value}}; });
}

bool PairLists::LoadFromJsonStr(std::string_view text, TextMap& map) {
    return LoadMap(text, map, [](const Json& element) { return json::Text(element, "value"); });
}

bool PairLists::LoadFromJsonStr(std::string_view text, NumberAndTextMap& map) {
    return LoadMap(text, map, [](const Json& element) {
        const auto number = json::Int(element, "value1");
        const auto words = json::Text(element, "value2");
        // If either half is missing the whole element is dropped; no default fills the gap.
        return number && words ? std::optional(std::pair(*number, *words)) : std::nullopt;
    });
}

bool PairLists::LoadFromJsonStr(std::string_view text, TextList& list) {
    return Load(text, list, [&](const Json& element) {
        if (const auto value = json::Text(element, "value")) list.push_back(*value);
    });
}

void PairLists::LoadFromJsonStr(NumberMap& map, std::string_view text) {
    // Tested here because Load would clear the map before it looks at the text.
    if (!text.empty()) LoadMap(text, map, [](const Json& element) { return json::Int(element, "value"); });
}
