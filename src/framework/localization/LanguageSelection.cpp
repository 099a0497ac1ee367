/*
 * Maps a language name to a column and reads texts from that column. The header row is stored
 * without its key cell, like every other row, so one index fits both.
 */
#include "framework/localization/LanguageSelection.h"

#include <algorithm>

#include "engine/core/base/Strings.h"
#include "framework/singletons/Service.h"

void LanguageSelection::Select(std::string_view language) {
    _language = std::string(language);
    const auto column = std::ranges::find(_header, _language);
    // With the header KEY,English,French, French gets 1.
    _langId = column == _header.end() ? -1 : static_cast<int>(column - _header.begin());
}

void LanguageSelection::LoadData(std::string_view text, CsvTable& store) {
    const CsvRow* header = Service<CsvSerialization>::Get()->Deserialize(text, store).TryGet(std::string(HeaderToken));
    if (!header) {
        // The previous header and column stay, but lookups in the emptied store find nothing.
        store.clear();
        return;
    }
    for (auto& [key, row] : store) {
        for (std::string& cell : row) cell = engine::ReplaceAll(cell, "\\n", "\n");
    }
    _header = *header;
    // Finds the column of a language that was selected before a header with it was loaded.
    if (!_language.empty() && _langId == -1) Select(_language);
}

const std::string* LanguageSelection::Find(const CsvTable& table, std::string_view key) const {
    const CsvRow* row = table.TryGet(std::string(key));
    // The upper bound covers a table whose rows are shorter than the header in use.
    return row && _langId >= 0 && _langId < std::ssize(*row) ? &(*row)[_langId] : nullptr;
}

bool LanguageSelection::AddRow(CsvTable& table, const std::string& key, const std::string& text) const {
    return table.try_emplace(key, _header.size(), text).second;
}
