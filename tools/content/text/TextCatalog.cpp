#include "content/text/TextCatalog.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/base/Strings.h"

namespace content {
namespace {

constexpr std::string_view kHeaderKey = "KEY";

/// How many arguments a pattern needs. Braces that hold no argument's number are text.
int ArgumentCount(std::string_view text) {
    int count = 0;
    for (size_t open = text.find('{'); open != text.npos; open = text.find('{', open + 1)) {
        if (text.substr(open).starts_with("{{")) {
            ++open;
            continue;
        }
        const std::string_view number = text.substr(open + 1, text.find_first_of(",:}", open) - open - 1);
        if (const auto index = engine::TryParse<int>(number)) count = std::max(count, *index + 1);
    }
    return count;
}

std::string CsvCell(std::string_view text) {
    return fmt::format("\"{}\"", engine::ReplaceAll(engine::ReplaceAll(text, "\"", "\"\""), "\n", "\\n"));
}

}  // namespace

void TextCatalog::Row::Set(size_t language, const TextEntry& entry) {
    if (const auto& earlier = entries[language]) {
        throw engine::ContentError(
            entry.where, fmt::format("the key \"{}\" has a text already, at {}", entry.key, earlier->where.ToText()));
    }
    entries[language] = entry;
}

const std::string& TextCatalog::Row::TextIn(size_t language) const {
    const std::optional<TextEntry>& entry = entries[language] ? entries[language] : entries[kEnglish];
    if (!entry) throw std::logic_error("a text has no English form");
    return entry->text;
}

void TextCatalog::AddEnglish(const TextEntry& entry, Table table) {
    if (entry.key == kHeaderKey) throw engine::ContentError(entry.where, "the key \"KEY\" is reserved");
    mRows_.try_emplace(entry.key, Row{table}).first->second.Set(kEnglish, entry);
}

void TextCatalog::AddTranslation(const TextEntry& entry, size_t language) {
    const auto row = mRows_.find(entry.key);
    if (row == mRows_.end()) {
        throw engine::ContentError(entry.where, fmt::format("the key \"{}\" has no English text", entry.key));
    }
    if (const int needed = ArgumentCount(entry.text); needed > ArgumentCount(row->second.TextIn(kEnglish))) {
        throw engine::ContentError(entry.where, fmt::format("the English text has no {{{}}}", needed - 1));
    }
    row->second.Set(language, entry);
}

std::string TextCatalog::HeaderLines() {
    return fmt::format("{}\n", fmt::join(kLanguages, "\n"));
}

std::string TextCatalog::KeyLines() const {
    std::string lines;
    for (const auto& [key, row] : mRows_) lines += key + '\n';
    return lines;
}

std::string TextCatalog::TextLines(size_t language) const {
    std::string lines;
    for (const auto& [key, row] : mRows_) lines += engine::ReplaceAll(row.TextIn(language), "\n", "</n>") + '\n';
    return lines;
}

std::string TextCatalog::Csv(Table table) const {
    std::string csv = fmt::format("{},{}\n", kHeaderKey, fmt::join(kLanguages, ","));
    for (const auto& [key, row] : mRows_) {
        if (row.table != table) continue;
        csv += CsvCell(key);
        for (size_t language = 0; language < kLanguages.size(); ++language) csv += ',' + CsvCell(row.TextIn(language));
        csv += '\n';
    }
    return csv;
}

}  // namespace content
