#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/localization/CsvSerialization.h"

/// The languages of a text table, and which of them is in use.
struct LanguageSelection {
    /// The key of the row of a CSV table that names the languages.
    static constexpr std::string_view HeaderToken = "KEY";

    std::vector<std::string> _header;
    std::string _language;
    /// The language's column; -1 when the header lacks it.
    int _langId = -1;

    void Select(std::string_view language);
    /// Reads a CSV table into the store and takes over its header. A table without one leaves the store empty.
    void LoadData(std::string_view text, CsvTable& store);
    /// The key's text in the language, or null.
    const std::string* Find(const CsvTable& table, std::string_view key) const;
    /// Gives a new key the same text in every language; false for a key that is there already.
    bool AddRow(CsvTable& table, const std::string& key, const std::string& text) const;
};
