#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data/Xml.h"

namespace content {

/// An earlier stage hands its English texts to the text stage as `.txt` files in this folder below the build folder.
inline constexpr std::string_view kGeneratedTextFolder = "generated/text";
/// The order of the text stage.
inline constexpr int kTextStageOrder = 90;

/// One line `Key = text` of a text source. docs/text.md describes the form.
struct TextEntry {
    std::string key;
    /// May hold line feeds.
    std::string text;
    engine::SourceLine where;
};

/// Throws engine::ContentError.
std::vector<TextEntry> ParseTextFile(std::string_view source, std::string fileName);
/// A source that reads back to the same entries, each still with the place where it was first written.
std::string WriteTextFile(const std::vector<TextEntry>& entries);

}  // namespace content
