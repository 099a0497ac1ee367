/*
 * Reads the lines of a text source into entries and writes entries out in the same form. The
 * writer escapes line feeds and soft hyphens, which the reader turns back, and it puts a "#from"
 * line above an entry to carry its first place through a generated file. A change to the form on
 * one side needs its match on the other.
 */
#include "content/text/TextFile.h"

#include <utility>

#include "engine/core/base/Lines.h"
#include "engine/core/base/Strings.h"

namespace content {
namespace {

/// "#from file:line" says where the entry below it was first written.
constexpr std::string_view kOriginMark = "#from ";
// "\-" in a text marks where a long word may be broken, with a hyphen, when it does not fit its line.
constexpr std::string_view kSoftHyphen = "\u00AD";

engine::SourceLine ParseOrigin(std::string_view origin, const engine::SourceLine& fallback) {
    const size_t colon = origin.rfind(':');
    const std::optional<int> line =
        colon == origin.npos ? std::nullopt : engine::TryParse<int>(origin.substr(colon + 1));
    if (!line) return fallback;
    return {std::make_shared<const std::string>(origin.substr(0, colon)), *line};
}

TextEntry ParseEntry(std::string_view line, const engine::SourceLine& where) {
    // Bytes that do not come back unchanged from UTF-32 are not valid UTF-8.
    if (engine::ToUtf8(engine::ToUtf32(line)) != line) throw engine::ContentError(where, "this line is not UTF-8");
    // The first "=" divides the line, so a text may hold more of them, but a key may not: "A = b =
    // c" gives the text "b = c".
    const size_t equals = line.find('=');
    if (equals == line.npos || equals == 0) throw engine::ContentError(where, "expected \"Key = text\"");
    std::string_view text = engine::Trim(line.substr(equals + 1));
    // Backquotes keep blanks at the ends of a text, which Trim would cut. The size check stops a
    // lone backquote from counting as both.
    if (text.size() >= 2 && text.starts_with('`') && text.ends_with('`')) text = text.substr(1, text.size() - 2);
    const std::string unescaped = engine::ReplaceAll(engine::ReplaceAll(text, "\\n", "\n"), "\\-", kSoftHyphen);
    return {std::string(engine::Trim(line.substr(0, equals))), unescaped, where};
}

}  // namespace

std::vector<TextEntry> ParseTextFile(std::string_view source, std::string fileName) {
    std::vector<TextEntry> entries;
    engine::SourceLine here{std::make_shared<const std::string>(std::move(fileName))};
    std::string_view origin;
    for (const std::string_view rawLine : engine::SplitLines(source)) {
        // Blank lines and comments count too, so that places match the file.
        ++here.line;
        const std::string_view line = engine::Trim(rawLine);
        if (line.starts_with(kOriginMark)) origin = line.substr(kOriginMark.size());
        if (line.empty() || line.starts_with('#')) continue;
        // The exchange clears the origin, so it holds for one entry. Blank lines and comments in
        // between do not end it.
        entries.push_back(ParseEntry(line, ParseOrigin(std::exchange(origin, {}), here)));
    }
    return entries;
}

std::string WriteTextFile(const std::vector<TextEntry>& entries) {
    std::string source;
    for (const TextEntry& entry : entries) {
        if (entry.where.file) source.append(kOriginMark).append(entry.where.ToText()).append("\n");
        const std::string escaped = engine::ReplaceAll(engine::ReplaceAll(entry.text, "\n", "\\n"), kSoftHyphen, "\\-");
        // The reader strips just one pair of backquotes, so a text that has its own pair gets it
        // back.
        source += entry.key + " = `" + escaped + "`\n";
    }
    return source;
}

}  // namespace content
