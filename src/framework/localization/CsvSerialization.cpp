/*
 * Turns CSV text into rows and back. Each reader splits the text into lines and hands them to
 * ParseLine, which refills the one shared _tokens row, so a reader copies what it keeps before it
 * parses the next line. Serialize quotes every cell, which lets commas and quotes survive a later
 * parse.
 */
#include "framework/localization/CsvSerialization.h"

#include "engine/core/base/Lines.h"
#include "engine/core/base/Strings.h"

namespace {

/// The length of the complete quoted run with which the text begins, or 0.
size_t QuotedRunLength(std::string_view text) {
    if (!text.starts_with('"')) return 0;
    size_t length = 0;
    // Doubled quotes are stepped over as pairs. In "a""b",c the quote at 2 has a partner at 3, so
    // the search goes on at 4, finds the quote at 5 with none after it, and returns 6.
    for (size_t quote = text.find('"', 1); quote != text.npos; quote = text.find('"', quote + 2)) {
        // If no lone quote follows, the first half of the last pair closes the run.
        length = quote + 1;
        if (!text.substr(length).starts_with('"')) break;
    }
    return length;
}

std::string CleanCell(std::string_view raw) {
    std::string_view cell = engine::Trim(raw);
    // The length test keeps a lone quote from serving as both the opening and the closing one.
    if (cell.size() >= 2 && cell.starts_with('"') && cell.ends_with('"')) cell = cell.substr(1, cell.size() - 2);
    return engine::ReplaceAll(cell, "\"\"", "\"");
}

std::string Quoted(std::string_view cell) {
    // A raw line feed would split the row in two when it is read back.
    return '"' + engine::ReplaceAll(engine::ReplaceAll(cell, "\"", "\"\""), "\n", "\\n") + '"';
}

}  // namespace

CsvTable& CsvSerialization::Deserialize(std::string_view text, CsvTable& store) {
    store.clear();
    size_t columns = 0;
    for (const std::string_view line : engine::SplitLines(text)) {
        const CsvRow& cells = ParseLine(line);
        const std::string& key = cells.front();
        if (key.empty()) continue;
        // The first row with a key sets the width, key included, so columns - 1 below cannot drop
        // under zero.
        if (columns == 0) columns = cells.size();
        CsvRow texts(cells.begin() + 1, cells.end());
        // With three columns, "k,a" becomes a, k and "k,a,b,c" becomes a, b.
        texts.resize(columns - 1, key);
        store[key] = std::move(texts);
    }
    return store;
}

CsvTable CsvSerialization::Deserialize(std::string_view text) {
    CsvTable store;
    Deserialize(text, store);
    return store;
}

std::vector<CsvRow>& CsvSerialization::DeserializeAsArray(std::string_view text, std::vector<CsvRow>& list) {
    list.clear();
    for (const std::string_view line : engine::SplitLines(text)) {
        const CsvRow& cells = ParseLine(line);
        if (list.empty() || cells.size() == list.front().size()) list.push_back(cells);
    }
    return list;
}

std::vector<CsvRow> CsvSerialization::DeserializeAsArray(std::string_view text) {
    std::vector<CsvRow> list;
    DeserializeAsArray(text, list);
    return list;
}

const CsvRow& CsvSerialization::ParseLine(std::string_view line) {
    _tokens.clear();
    while (true) {
        const size_t quoted = QuotedRunLength(line);
        // The search starts behind the quoted run, so commas inside it do not split the cell;
        // anything between the closing quote and the next comma is dropped. An empty line still
        // yields one empty cell, so callers may use front().
        const size_t comma = line.find(',', quoted);
        _tokens.push_back(CleanCell(line.substr(0, quoted > 0 ? quoted : comma)));
        if (comma == line.npos) return _tokens;
        line.remove_prefix(comma + 1);
    }
}

std::string CsvSerialization::Serialize(const CsvTable& table) {
    std::string text;
    for (const auto& [key, cells] : table) {
        text += Quoted(key);
        for (const std::string& cell : cells) text += ',' + Quoted(cell);
        text += '\n';
    }
    return text;
}
