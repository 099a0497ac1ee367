/*
 * Reads anchors and insets from text, and throws FormatError when the count of numbers fits no
 * accepted form. Anchors are looked up by name first, and read as numbers only when no name
 * matches.
 */
#include "engine/ui/canvas/Anchors.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/base/Strings.h"

namespace engine {
namespace {

struct NamedAnchors {
    std::string_view name;
    Anchors anchors;
};

// Y runs upwards, so 1 is the top. Equal corners pin to a point; "top-stretch", from (0, 1) to (1,
// 1), differs only in x and so stretches sideways along the top edge.
const NamedAnchors kNamedAnchors[] = {
    {"top-left", Anchors::At({0.f, 1.f})},          {"top", Anchors::At({0.5f, 1.f})},
    {"top-right", Anchors::At({1.f, 1.f})},         {"left", Anchors::At({0.f, 0.5f})},
    {"center", Anchors::At({0.5f, 0.5f})},          {"right", Anchors::At({1.f, 0.5f})},
    {"bottom-left", Anchors::At({0.f, 0.f})},       {"bottom", Anchors::At({0.5f, 0.f})},
    {"bottom-right", Anchors::At({1.f, 0.f})},      {"stretch", Anchors::Stretch()},
    {"top-stretch", {{0.f, 1.f}, {1.f, 1.f}}},      {"middle-stretch", {{0.f, 0.5f}, {1.f, 0.5f}}},
    {"bottom-stretch", {{0.f, 0.f}, {1.f, 0.f}}},   {"left-stretch", {{0.f, 0.f}, {0.f, 1.f}}},
    {"center-stretch", {{0.5f, 0.f}, {0.5f, 1.f}}}, {"right-stretch", {{1.f, 0.f}, {1.f, 1.f}}},
};

}  // namespace

Anchors Anchors::Parse(std::string_view text) {
    const auto named = std::ranges::find(kNamedAnchors, Trim(text), &NamedAnchors::name);
    if (named != std::end(kNamedAnchors)) return named->anchors;

    const std::vector<std::string> words = SplitWords(text);
    // Testing the first word gives a mistyped name of two words the message that lists the
    // accepted forms; the other words are left to ParseFloats.
    if ((words.size() != 2 && words.size() != 4) || !TryParse<float>(words[0])) {
        throw FormatError(fmt::format("\"{}\" is no anchor: give a name such as top-left, or 2 or 4 numbers", text));
    }
    const std::vector<float> n = ParseFloats(text);
    return n.size() == 2 ? At({n[0], n[1]}) : Anchors{{n[0], n[1]}, {n[2], n[3]}};
}

Insets Insets::Parse(std::string_view text) {
    const std::vector<float> n = ParseFloats(text);
    switch (n.size()) {
        case 1:
            return {n[0], n[0], n[0], n[0]};
        case 2:
            // "10 4" gives 10 on the left and right, and 4 at the top and bottom.
            return {n[0], n[1], n[0], n[1]};
        case 4:
            return {n[0], n[1], n[2], n[3]};
        default:
            throw FormatError(fmt::format("\"{}\" must be 1, 2 or 4 numbers", text));
    }
}

}  // namespace engine
