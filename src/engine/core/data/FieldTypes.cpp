/*
 * Holds the parsers of field text that need no template. Each throws FormatError for a text of the
 * wrong form and assigns the value only after the whole text has parsed, so a failed read leaves
 * the old value in place.
 */
#include "engine/core/data/FieldTypes.h"

#include <fmt/format.h>

namespace engine {
namespace {

template <glm::length_t N>
void ParseVector(std::string_view text, glm::vec<N, float>& value, size_t fewestParts) {
    // One number goes to every part: "2" gives a Vec3 of 2, 2, 2. With fewestParts at 2, "1 2" on
    // a Vec3 whose z is 5 gives 1, 2, 5. An empty text has no parts and is refused.
    const std::vector<float> parts = ParseFloats(text);
    if (parts.size() == 1) {
        value = glm::vec<N, float>(parts[0]);
    } else if (parts.size() >= fewestParts && parts.size() <= N) {
        std::ranges::copy(parts, &value[0]);
    } else {
        throw FormatError(fmt::format("\"{}\" is not {} numbers", text, N));
    }
}

}  // namespace

void ParseValue(std::string_view text, bool& value) {
    const std::optional<bool> parsed = TryParseBool(text);
    if (!parsed) throw FormatError(fmt::format("\"{}\" is neither true nor false", text));
    value = *parsed;
}

void ParseValue(std::string_view text, std::string& value) {
    value = text;
}

void ParseValue(std::string_view text, Vec2& value) {
    ParseVector(text, value, 2);
}

void ParseValue(std::string_view text, Vec3& value) {
    ParseVector(text, value, 2);
}

void ParseValue(std::string_view text, Vec4& value) {
    ParseVector(text, value, 4);
}

int64_t ParseEnumValue(std::string_view text, const std::type_info& type) {
    const std::optional<int64_t> value = EnumInfo::Of(type).Parse(text);
    if (!value) throw FormatError(fmt::format("\"{}\" is no value of {}", text, TypeName(type)));
    return *value;
}

std::vector<std::string> SplitListText(std::string_view text, bool plainWords) {
    // Words may also be cut at semicolons here, so "1;2, 3" gives three items. Otherwise blanks
    // belong to the item: "a b; c;" gives "a b" and "c", and the blank last piece is dropped.
    if (plainWords) return SplitWords(text, " ,;\t\r\n");
    std::vector<std::string> items;
    for (const std::string& piece : Split(text, ';')) {
        if (!Trim(piece).empty()) items.emplace_back(Trim(piece));
    }
    return items;
}

}  // namespace engine
