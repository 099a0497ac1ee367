#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/runtime/System.h"
#include "engine/core/scene/Event.h"
#include "framework/localization/CsvSerialization.h"

namespace engine {
class Text;
}

/// The interface texts: from a key to its text in the current language.
///
/// Changing the language loads nothing. Lookups give the old texts until InitDestFinder, so that the switch can wait
/// for the scene change that makes all windows anew.
class Localizer {
public:
    static constexpr std::string_view DefaultStaticSourcePath = "Assets/Localizations/Localization";
    /// The file that keeps the chosen language.
    static constexpr std::string_view SettingsKey = "lg.locale";

    static inline engine::PerRun<std::string> DefaultLanguage{"English"};
    static engine::Event<const std::string&>& OnLanguageChangeEvent();

    /// The text as it is stored, or the key when there is none.
    static std::string Get(std::string_view key) { return Get(key, true).value_or(std::string(key)); }
    /// In a language that the tables lack this is always the key, whatever the flag.
    static std::optional<std::string> Get(std::string_view key, bool returnTokenOnFail);
    /// The forms that a counted text takes, by how the language's nouns agree with a count. The key's own text is the
    /// other form; each of the rest is "<key>-plural-<name>", written only where the language has that form.
    enum class CountForm { eZero, eOne, eTwo, eFew, eMany, eOther };
    /// The form that the count takes in the language, by its magnitude: English one for 1 and other for the rest,
    /// French one for 0 and 1, Russian one for 1, 21, 31..., few for 2-4, 22-24... and many for 0, 5-20, 25-30...,
    /// Arabic zero, one, two, few for 3-10, many for 11-99 and other from 100, each within a hundred (103 few, 111
    /// many). The languages whose nouns keep one form after a figure take the other form throughout.
    static CountForm CountFormOf(int count, std::string_view language);
    /// "zero", "one", "two", "few", "many" or "other", as the keys of the forms and the grammar's list name them.
    static std::string_view CountFormName(CountForm form);
    /// The key's form for the count in the current language; a form that is missing or empty gives the key's own.
    static std::string GetPlural(int count, std::string_view key);
    /// The key's text in the form that agrees with the name under nameKey: "<key>-masculine" where the language
    /// lists that name in Grammar_Masculine and writes that form, "<key>-feminine" for a name in Grammar_Feminine,
    /// else the key's own text. The key's own form is the one that a language uses for an unnamed piece (Arabic's
    /// feminine, Russian's neuter, the masculine of the Romance languages), so a name left off both lists takes it,
    /// and so does a form that the language writes alike in both genders.
    static std::string GetAgreeing(std::string_view key, std::string_view nameKey);
    /// A share in the language's order, as Grammar_Percent places the sign ("15%", Turkish "%15"); signed, a figure
    /// above nought takes a "+" and one below a "-" before the whole ("+%15", "-%20").
    static std::string GetPercent(int figure, bool signed_ = false);
    /// A figure already written out ("12.5") as a share in the language's order.
    static std::string GetPercent(std::string_view figure);
    /// In Arabic, breaks the text into lines for the widget's width, each with its words from last to first. The
    /// widget is told, so that it does not turn them round again. In any other language, the text as it is.
    static std::string GetARText(std::string_view source, engine::Text& widget);

    static const std::string& Language();
    /// Sets and saves another language and raises the event. An empty name or the current one does nothing.
    static void Language(std::string_view name);
    /// Sets and saves the language without raising the event.
    static void SetLanguage(std::string_view name);
    static void ReloadLanguage();
    static void RelocalizeUi();
    static bool IsRightToLeft();
    static const std::vector<std::string>& GetLanguages();
    /// -1 for a language that the tables lack.
    static int GetLanguageIndex();

    static void ReloadCSV();
    static void InitHeader();
    static void InitSrcFinder();
    /// Loads the texts of the current language.
    static void InitDestFinder();
    static std::optional<std::string> LoadAsset(std::string_view path);

    // For tools. They work on the CSV tables, with all languages at once; the running game never reads those.

    /// Switches from the game's split tables to the CSV tables.
    static void BeginEditing();
    static void LoadData(std::string_view text, CsvTable& store);
    static void AddStaticSource(std::string_view path);
    static void AddDynamicSource(std::string_view path);
    /// Merges the tables; of two rows with one key the first stays.
    static void AddDynamicSources(const std::vector<std::string>& paths);
    static void UnloadDynamics();
    /// Gives a new key one text in all languages, by default the key itself, and writes the static table out.
    static bool AddKey(const std::string& key, std::optional<std::string> text = {});
};
