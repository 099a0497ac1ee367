#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/base/Math.h"

namespace engine {

/// What tags say about one character. What they leave open, the label decides.
struct CharacterStyle {
    std::optional<Color> color;
    std::optional<float> size;
    bool bold = false;
};

/// A text without its tags, and a style for each character.
struct RichText {
    std::u32string characters;
    std::vector<CharacterStyle> styles;

    /// Knows `<color=#RRGGBB>` or a colour's name, `<size=20>`, `<b>` and the line break `</n>`. Anything else in
    /// angle brackets is text, and a tag that is never closed lasts to the end.
    static RichText Parse(std::string_view text);
    static RichText Plain(std::string_view text);
};

}  // namespace engine
