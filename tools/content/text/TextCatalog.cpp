/*
 * Gathers the texts of all languages under their keys and gives them out as line tables and as
 * CSV. English entries make the rows, and translations join them; a translation makes a row itself
 * just for a count form that English lacks. The rows lie in a sorted map, and KeyLines and
 * TextLines both walk all of it, which keeps their lines in step. Where a language has no text,
 * the English one stands in, or an empty one for such a count form.
 */
#include "content/text/TextCatalog.h"

#include <fmt/format.h>

#include <span>
#include <stdexcept>

#include "engine/core/base/Strings.h"

namespace content {
namespace {

// Heads the first column of the CSV, so AddEnglish refuses it as a key.
constexpr std::string_view kHeaderKey = "KEY";
/// The forms that English lacks come first.
constexpr std::string_view kCountForms[] = {"-plural-zero", "-plural-two", "-plural-few", "-plural-many",
                                            "-plural-one"};

/// The key of the counted text whose form the key names, if it is one.
std::optional<std::string> CountedKeyOf(std::string_view key, bool withOne = false) {
    // "-plural-one" stands last in the array, so that the first four leave it out.
    // "Hit-plural-few" gives "Hit", but "Hit-plural-one" gives it only with withOne.
    for (const std::string_view form : std::span(kCountForms).first(withOne ? 5 : 4)) {
        if (key.ends_with(form)) return std::string(key.substr(0, key.size() - form.size()));
    }
    return {};
}

/// How many arguments a pattern needs. Braces that hold no argument's number are text.
int ArgumentCount(std::string_view text) {
    // The highest index plus one, not the number of braces: "{0} of {0}" needs 1 argument and
    // "{2}" needs 3.
    int count = 0;
    for (size_t open = text.find('{'); open != text.npos; open = text.find('{', open + 1)) {
        if (text.substr(open).starts_with("{{")) {
            // Steps onto the second brace of the pair, so that the search goes on behind both.
            ++open;
            continue;
        }
        // The number ends at a format or at the closing brace: "{0:N1}" gives "0". Where neither
        // follows, substr takes the rest of the text.
        const std::string_view number = text.substr(open + 1, text.find_first_of(",:}", open) - open - 1);
        if (const auto index = engine::TryParse<int>(number)) count = std::max(count, *index + 1);
    }
    return count;
}

// Inner quotes are doubled, and a line feed becomes a backslash and an "n", so a row of the CSV
// stays on one line.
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
    static const std::string kNoForm;
    const std::optional<TextEntry>& entry = entries[language] ? entries[language] : entries[kEnglish];
    // The one row that may lack English is a count form made by AddTranslation. Any other row gets
    // its English from AddEnglish as soon as it is made, so the throw below guards that rule.
    if (!entry && isCountForm) return kNoForm;
    if (!entry) throw std::logic_error("a text has no English form");
    return entry->text;
}

void TextCatalog::AddEnglish(const TextEntry& entry, Table table) {
    if (entry.key == kHeaderKey) throw engine::ContentError(entry.where, "the key \"KEY\" is reserved");
    // try_emplace leaves a row that exists as it is, so a second English text for a key reaches
    // Set, which throws.
    mRows_.try_emplace(entry.key, Row{table}).first->second.Set(kEnglish, entry);
}

void TextCatalog::AddTranslation(const TextEntry& entry, size_t language) {
    auto row = mRows_.find(entry.key);
    if (row == mRows_.end()) {
        // "Hit-plural-few" is accepted without English of its own if "Hit-plural-one" has a row.
        // The new row takes over that row's table, so that Csv puts both forms in the same file.
        const std::optional<std::string> counted = CountedKeyOf(entry.key);
        const auto one = counted ? mRows_.find(*counted + "-plural-one") : mRows_.end();
        if (one == mRows_.end()) {
            throw engine::ContentError(entry.where, fmt::format("the key \"{}\" has no English text", entry.key));
        }
        row = mRows_.emplace(entry.key, Row{one->second.table, true}).first;
    }
    // A counted text's form takes as many figures as its own text in English, whose one form may write none ("at
    // every hit") where another language writes the figure ("каждые 21 попадание").
    const std::optional<std::string> counted = CountedKeyOf(entry.key, true);
    // For "Hit-plural-few" the measure is the English of "Hit". Without such a key it is the
    // form's own English, which is empty if English lacks the form, so that a text with "{0}" is
    // then refused.
    const auto own = counted ? mRows_.find(*counted) : mRows_.end();
    const std::string& english = (own != mRows_.end() ? own : row)->second.TextIn(kEnglish);
    // A translation may use fewer arguments than the English, but not more. If it needs 2 and the
    // English has 1, the error names "{1}".
    if (const int needed = ArgumentCount(entry.text); needed > ArgumentCount(english)) {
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
    // A line feed inside a text would shift the lines after it away from those of KeyLines, so it
    // is written as "</n>".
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
