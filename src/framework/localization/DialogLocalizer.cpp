/*
 * Keeps the story's table with its languages in one shared state, which loads itself when first
 * used. All access goes through Table(), which calls ReloadCSV if nothing is loaded yet; that
 * resets the state, reads the default source and then selects the saved language.
 */
#include "framework/localization/DialogLocalizer.h"

#include "framework/Prelude.h"
#include "framework/files/FileCache.h"
#include "framework/files/FileUtility.h"
#include "framework/localization/LanguageSelection.h"
#include "framework/localization/Localizer.h"

namespace {

struct DialogTable : LanguageSelection {
    CsvTable _statics;
    bool isLoaded = false;
};

PerRun<DialogTable> gTable;

DialogTable& Table() {
    if (!gTable->isLoaded) DialogLocalizer::ReloadCSV();
    return *gTable;
}

}  // namespace

std::optional<std::string> DialogLocalizer::Get(std::string_view key, bool returnTokenOnFail) {
    const DialogTable& table = Table();
    if (const std::string* text = table.Find(table._statics, key)) return *text;
    // The empty result is left for a known language without a text for this key.
    if (returnTokenOnFail || table._langId == -1) return std::string(key);
    return {};
}

const std::string& DialogLocalizer::Language() {
    return Table()._language;
}

void DialogLocalizer::Language(std::string_view name) {
    if (!name.empty() && name != Language()) SetLanguage(name);
}

void DialogLocalizer::SetLanguage(std::string_view name) {
    Table().Select(name);
}

void DialogLocalizer::ReloadCSV() {
    // The flag is set before any loading, because the calls below go through Table() again and
    // would otherwise recurse without end.
    gTable = DialogTable{.isLoaded = true};
    AddStaticSource(DefaultStaticSourcePath);
    SetLanguage(FileCache::LoadString(Localizer::SettingsKey, DefaultLanguage));
}

void DialogLocalizer::AddStaticSource(std::string_view path) {
    const std::optional<std::string> text = LoadAsset(path);
    // Loading clears the store first, so a further source replaces the rows instead of joining
    // them. A missing or empty one leaves them as they are.
    if (text && !text->empty()) LoadData(*text, Table()._statics);
}

std::optional<std::string> DialogLocalizer::LoadAsset(std::string_view path) {
    return Localizer::LoadAsset(path);
}

void DialogLocalizer::LoadData(std::string_view text, CsvTable& store) {
    Table().LoadData(text, store);
}

bool DialogLocalizer::AddKeyWithoutWriting(const std::string& key, std::optional<std::string> text) {
    return Table().AddRow(Table()._statics, key, text.value_or(key));
}

void DialogLocalizer::WritingFile() {
    // The row that names the languages is part of the table, so it is written out with the rest.
    FileUtility::Write(Format("Resources{0}{1}.csv", "/", DefaultStaticSourcePath),
                       CsvSerialization::Serialize(Table()._statics));
}
