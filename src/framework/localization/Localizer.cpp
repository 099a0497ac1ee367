/*
 * Turns a text key into its text in the current language, and builds the plural, agreeing, percent
 * and right-to-left texts on top of that lookup. All state sits in one set of tables per run,
 * which Tables() loads on first use. In the game a key gives a line number, and that number gives
 * the text in the file of the language. After BeginEditing the same lookups read the CSV tables
 * instead, dynamic rows before static ones. ReloadCSV fills either set, and the saved language is
 * selected on the way.
 */
#include "framework/localization/Localizer.h"

#include <array>

#include "engine/assets/Assets.h"
#include "engine/core/base/Lines.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "framework/files/FileCache.h"
#include "framework/files/FileUtility.h"
#include "framework/localization/LanguageSelection.h"
#include "framework/localization/RightToLeftWrap.h"

namespace {

constexpr std::string_view kSplitFolder = "Localizations/Splitted/";

struct TextTables : LanguageSelection {
    /// From a key to its line, and from a line to its text in the current language.
    std::unordered_map<std::string, size_t> sLocalizerSrcFinder;
    // Indexed by the line numbers in sLocalizerSrcFinder, so each language file has to keep its
    // lines in the order of the key file.
    std::vector<std::string> sLocalizerDestFinder;
    CsvTable _statics;
    CsvTable _dynamics;
    Event<const std::string&> onLanguageChange;
    bool isLoaded = false;
    bool isEditing = false;

    // The result points into the tables, so it has to be copied before they are reloaded, as Get
    // does.
    const std::string* FindText(std::string_view key) const {
        if (isEditing) {
            const std::string* text = Find(_dynamics, key);
            return text ? text : Find(_statics, key);
        }
        const auto line = sLocalizerSrcFinder.find(std::string(key));
        // A line past the end counts as missing. This covers a language file shorter than the key
        // file, and a lookup made before any texts are loaded.
        if (line == sLocalizerSrcFinder.end() || line->second >= sLocalizerDestFinder.size()) return nullptr;
        return &sLocalizerDestFinder[line->second];
    }
};

PerRun<TextTables> gTables;

TextTables& Tables() {
    if (!gTables->isLoaded) Localizer::ReloadCSV();
    return *gTables;
}

std::optional<std::vector<std::string>> LoadSplitTable(std::string_view name) {
    const std::optional<std::string> text = Localizer::LoadAsset(std::string(kSplitFolder).append(name));
    if (!text) return {};
    // These lines are views into text, which ends with this call, so they are copied into strings
    // of their own.
    const std::vector<std::string_view> lines = SplitLines(*text);
    return std::vector<std::string>(lines.begin(), lines.end());
}

void AddSource(std::string_view path, CsvTable& store) {
    // Outside editing the CSV sources are ignored, and the store stays as it was.
    if (!Tables().isEditing) return;
    const std::optional<std::string> text = Localizer::LoadAsset(path);
    if (text && !text->empty()) Localizer::LoadData(*text, store);
}

/// Only the languages that draw Han characters in their own way matter to the fonts.
std::string FontLanguageOf(std::string_view language) {
    if (language == "TW") return "zh-Hant";
    return language == "JA" || language == "KO" ? ToLower(language) : "en";
}

}  // namespace

// Reads gTables directly, so subscribing does not load the tables.
Event<const std::string&>& Localizer::OnLanguageChangeEvent() {
    return gTables->onLanguageChange;
}

std::optional<std::string> Localizer::Get(std::string_view key, bool returnTokenOnFail) {
    const TextTables& tables = Tables();
    if (tables._langId == -1) return std::string(key);
    if (const std::string* text = tables.FindText(key)) return *text;
    if (returnTokenOnFail) return std::string(key);
    return {};
}

Localizer::CountForm Localizer::CountFormOf(int count, std::string_view language) {
    // Widened first, because the magnitude of the lowest int does not fit in an int.
    const int64_t magnitude = std::abs(int64_t{count});
    const int64_t lastTwo = magnitude % 100;
    const int64_t last = magnitude % 10;
    const std::string name = ToUpper(language);
    if (name == "RU") {
        if (last == 1 && lastTwo != 11) return CountForm::eOne;
        // The teens are shut out by the last two digits: 22 gives last 2 and lastTwo 22, so few,
        // while 112 gives last 2 but lastTwo 12, so many.
        if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return CountForm::eFew;
        return CountForm::eMany;
    }
    if (name == "AR") {
        // The magnitude itself picks the form from 0 to 2. Later hundreds do not come back here:
        // 102 has lastTwo 2, passes both tests below and ends as other.
        if (magnitude <= 2) return std::array{CountForm::eZero, CountForm::eOne, CountForm::eTwo}[magnitude];
        if (lastTwo >= 3 && lastTwo <= 10) return CountForm::eFew;
        return lastTwo >= 11 ? CountForm::eMany : CountForm::eOther;
    }
    if (name == "FR") return magnitude <= 1 ? CountForm::eOne : CountForm::eOther;
    if (name == "ENGLISH" || name == "DE" || name == "ES" || name == "IT" || name == "PT")
        return magnitude == 1 ? CountForm::eOne : CountForm::eOther;
    return CountForm::eOther;
}

std::string_view Localizer::CountFormName(CountForm form) {
    constexpr std::array<std::string_view, 6> kNames = {"zero", "one", "two", "few", "many", "other"};
    return kNames[static_cast<size_t>(form)];
}

std::string Localizer::GetPlural(int count, std::string_view key) {
    const CountForm form = CountFormOf(count, Language());
    // The other form is the text under the plain key, so no form key is built for it.
    if (form == CountForm::eOther) return Get(key);
    // Every language carries the one form of every counted key: one whose nouns keep one form leaves it empty.
    const std::optional<std::string> text = Get(Format("{0}-plural-{1}", key, CountFormName(form)), false);
    return text && !text->empty() ? *text : Get(key);
}

std::string Localizer::GetPercent(int figure, bool signed_) {
    // The pattern gets the bare magnitude and the sign goes before the finished text, so it cannot
    // land between the percent sign and the figure. Zero gets no sign, even with signed_ set.
    const std::string share = GetPercent(std::to_string(std::abs(int64_t{figure})));
    if (figure < 0) return "-" + share;
    return signed_ && figure > 0 ? "+" + share : share;
}

std::string Localizer::GetPercent(std::string_view figure) {
    // Tables without the pattern give back its key.
    const std::optional<std::string> pattern = Get("Grammar_Percent", false);
    return Format(pattern && Contains(*pattern, "{0}") ? *pattern : "{0}%", figure);
}

std::string Localizer::GetAgreeing(std::string_view key, std::string_view nameKey) {
    if (nameKey.empty()) return Get(key);
    // The first list that holds the name decides. A name in both reads as masculine, and an empty
    // masculine form falls back to the key's own text without a look at the feminine list.
    for (const auto& [list, form] : {std::pair{"Grammar_Masculine", "masculine"}, {"Grammar_Feminine", "feminine"}}) {
        const std::optional<std::string> listed = Get(list, false);
        if (!listed) continue;
        const std::vector<std::string> names = SplitWords(*listed);
        if (std::ranges::find(names, nameKey) == names.end()) continue;
        const std::optional<std::string> agreeing = Get(Format("{0}-{1}", key, form), false);
        return agreeing && !agreeing->empty() ? *agreeing : Get(key);
    }
    return Get(key);
}

std::string Localizer::GetARText(std::string_view source, Text& widget) {
    return IsRightToLeft() ? WrapRightToLeft(source, widget, std::trunc(widget.FontSize())) : std::string(source);
}

const std::string& Localizer::Language() {
    return Tables()._language;
}

void Localizer::Language(std::string_view name) {
    Log::Info("language : {}", name);
    if (name.empty() || name == Language()) return;
    SetLanguage(name);
    RelocalizeUi();
}

void Localizer::SetLanguage(std::string_view name) {
    TextTables& tables = Tables();
    Log::Info("set language : {}", name);
    tables.Select(name);
    // Saves the name that the tables hold after Select, not the argument.
    FileCache::SaveString(SettingsKey, tables._language);
}

void Localizer::ReloadLanguage() {
    // With nothing saved this starts from DefaultLanguage, and SetLanguage then writes the result
    // back to the settings.
    SetLanguage(FileCache::LoadString(SettingsKey, *DefaultLanguage));
}

void Localizer::RelocalizeUi() {
    // Listeners get a copy, so the name they were given stays the same even if one of them
    // switches the language again.
    OnLanguageChangeEvent()(std::string(Language()));
}

bool Localizer::IsRightToLeft() {
    return ToUpper(Language()) == "AR";
}

const std::vector<std::string>& Localizer::GetLanguages() {
    return Tables()._header;
}

int Localizer::GetLanguageIndex() {
    return Tables()._langId;
}

void Localizer::ReloadCSV() {
    // Has to come first: the steps below go through Tables(), which would call this method again
    // without end.
    gTables->isLoaded = true;
    gTables->_header.clear();
    gTables->_statics.clear();
    if (gTables->isEditing) {
        UnloadDynamics();
        AddStaticSource(DefaultStaticSourcePath);
        ReloadLanguage();
        return;
    }
    // The order matters. InitDestFinder finds its file by _langId in the header, so the header
    // must be read and the language selected before it.
    InitHeader();
    InitSrcFinder();
    ReloadLanguage();
    InitDestFinder();
}

void Localizer::InitHeader() {
    // Does nothing while a header is there; ReloadCSV clears it to have it read again.
    if (!Tables()._header.empty()) return;
    if (auto names = LoadSplitTable("Header")) Tables()._header = std::move(*names);
}

void Localizer::InitSrcFinder() {
    auto& lineOfKey = Tables().sLocalizerSrcFinder;
    // The keys are the same for every language, so they outlast a reload.
    if (!lineOfKey.empty()) return;
    auto keys = LoadSplitTable("Key");
    if (!keys) return;
    // Of two equal keys the later line wins.
    for (size_t line = 0; line < keys->size(); ++line) lineOfKey[std::move((*keys)[line])] = line;
}

void Localizer::InitDestFinder() {
    TextTables& tables = Tables();
    if (tables._langId < 0 || tables._langId >= std::ssize(tables._header)) return;
    const std::string& language = tables._header[tables._langId];
    auto texts = LoadSplitTable(language);
    // On failure the former texts and the font language both stay, so the two still match.
    if (!texts) return;
    tables.sLocalizerDestFinder = std::move(*texts);
    Use<FontLibrary>().SetLanguage(FontLanguageOf(language));
}

std::optional<std::string> Localizer::LoadAsset(std::string_view path) {
    return Assets::ReadFile(std::string(path).append(BytesAsset::kExtension), AssetScope::BuiltIn());
}

void Localizer::BeginEditing() {
    // Set before the reload, which chooses between the split and the CSV tables by it.
    gTables->isEditing = true;
    ReloadCSV();
}

void Localizer::LoadData(std::string_view text, CsvTable& store) {
    Tables().LoadData(text, store);
}

void Localizer::AddStaticSource(std::string_view path) {
    AddSource(path, Tables()._statics);
}

void Localizer::AddDynamicSource(std::string_view path) {
    AddSource(path, Tables()._dynamics);
}

void Localizer::AddDynamicSources(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        // Each file is read into a table of its own, so that its keys can be checked against those
        // already merged.
        CsvTable scratch;
        AddSource(path, scratch);
        for (auto& [key, row] : scratch) {
            // try_emplace leaves the row unmoved and the stored one untouched when the key exists,
            // including a key that AddDynamicSource brought in earlier.
            const bool isNew = Tables()._dynamics.try_emplace(key, std::move(row)).second;
            if (!isNew) Log::Warning("**** AddDynamicSources Repeat Key {}", key);
        }
    }
}

void Localizer::UnloadDynamics() {
    Tables()._dynamics.clear();
}

bool Localizer::AddKey(const std::string& key, std::optional<std::string> text) {
    TextTables& tables = Tables();
    // A refused row ends here, before the file is written. Otherwise the whole static table is
    // written out for each key added.
    if (!tables.AddRow(tables._statics, key, text.value_or(key))) return false;
    FileUtility::Write("Localizations/Localization.csv", CsvSerialization::Serialize(tables._statics));
    return true;
}
