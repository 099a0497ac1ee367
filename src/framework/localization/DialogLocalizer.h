#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/localization/CsvSerialization.h"

/// The story's texts, in all languages at once, from their CSV table. It starts in the language that Localizer saved
/// and then goes its own way: it saves nothing and raises no event.
class DialogLocalizer {
public:
    static constexpr std::string_view DefaultStaticSourcePath = "Localizations/DialogLocalization";
    static constexpr std::string_view DefaultLanguage = "English";

    /// In a language that the table lacks this is always the key, whatever the flag.
    static std::optional<std::string> Get(std::string_view key, bool returnTokenOnFail);

    static const std::string& Language();
    /// An empty name or the current one does nothing.
    static void Language(std::string_view name);
    static void SetLanguage(std::string_view name);

    static void ReloadCSV();
    static void AddStaticSource(std::string_view path);
    static std::optional<std::string> LoadAsset(std::string_view path);
    static void LoadData(std::string_view text, CsvTable& store);

    /// Gives a new key one text in all languages, by default the key itself.
    static bool AddKeyWithoutWriting(const std::string& key, std::optional<std::string> text = {});
    static void WritingFile();
};
