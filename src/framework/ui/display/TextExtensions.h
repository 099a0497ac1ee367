#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Text;
}

struct RichTextGUIExtenstion {
    /// The text of the widget's key if it is localized, or nothing if that key is missing; else what it shows.
    static std::optional<std::string> GetLocalText(const engine::Text& widget);
};

struct OrvelEngineTextExtention {
    /// Shows a text that may have to be wrapped from right to left.
    static void SetText(engine::Text& widget, std::string_view text);
};
