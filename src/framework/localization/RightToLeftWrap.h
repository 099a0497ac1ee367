#pragma once

#include <string>
#include <string_view>

namespace engine {
class Text;
}

/// Breaks a text into lines by an estimate of what the widget's width holds, each line with its words from last to
/// first. The widget orders right-to-left text by itself, so it is told to draw the result in reading order.
std::string WrapRightToLeft(std::string_view source, engine::Text& widget, float fontSize);
