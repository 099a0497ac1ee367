/*
 * Plans one job that reads the text sources of all languages into a TextCatalog and writes the
 * localization assets from it. The sources are those that earlier stages left in the build folder
 * and those in the "text" folder, where a file's path gives its language and its table. The assets
 * are written once the whole catalog has been read and checked, so an error in a text comes before
 * the first of them.
 */
#include <algorithm>

#include "content/build/ContentBuild.h"
#include "content/text/TextCatalog.h"

namespace content {
namespace {

using Table = TextCatalog::Table;

struct TextSource {
    fs::path file;
    /// The folder's name.
    std::string language;
    // Has an effect for English alone: a translation goes where the row of its key stands.
    Table table;
};

std::vector<TextSource> FindSources(const ContentBuild& build) {
    std::vector<TextSource> sources;
    for (const fs::path& file : build.Sources(build.BuildFolder() / kGeneratedTextFolder, ".txt")) {
        sources.push_back({file, std::string(TextCatalog::kLanguages[TextCatalog::kEnglish]), Table::eGameData});
    }
    for (const fs::path& file : build.Sources("text", ".txt")) {
        const fs::path relative = file.lexically_relative(build.SourceFolder() / "text");
        // Compares whole parts of the path, so "DE/dialog/a.txt" is a dialog text, but
        // "DE/dialogs/a.txt" belongs to the interface.
        const bool isDialog = std::ranges::count(relative, fs::path("dialog")) > 0;
        // The first part is the language. For a file directly in "text" that is the file's own
        // name, which LanguageOf refuses.
        sources.push_back({file, relative.begin()->string(), isDialog ? Table::eDialog : Table::eInterface});
    }
    return sources;
}

// Gives the language's index in kLanguages, by which the catalog stores its texts. The spelling
// must match exactly, capitals included.
size_t LanguageOf(const TextSource& source) {
    const auto found = std::ranges::find(TextCatalog::kLanguages, source.language);
    if (found == TextCatalog::kLanguages.end()) {
        throw engine::ContentError(source.file.string(), 1, "this file is not in the folder of a language");
    }
    return found - TextCatalog::kLanguages.begin();
}

TextCatalog ReadCatalog(std::vector<TextSource> sources) {
    // English has index 0 and so sorts first, which AddTranslation needs, as it looks up the
    // English row of each key. The path settles the order within a language, so that of two texts
    // for one key the same one is always reported.
    const auto order = [](const TextSource& source) { return std::pair(LanguageOf(source), source.file); };
    std::ranges::sort(sources, {}, order);
    TextCatalog catalog;
    for (const TextSource& source : sources) {
        const size_t language = LanguageOf(source);
        for (const TextEntry& entry : ParseTextFile(ContentBuild::Read(source.file), source.file.string())) {
            if (language == TextCatalog::kEnglish) {
                catalog.AddEnglish(entry, source.table);
            } else {
                catalog.AddTranslation(entry, language);
            }
        }
    }
    return catalog;
}

void WriteTables(const TextCatalog& catalog, Outputs& outputs) {
    const fs::path split = "Localizations/Splitted";
    outputs.WriteAsset(split / "Header.bytes", TextCatalog::HeaderLines());
    outputs.WriteAsset(split / "Key.bytes", catalog.KeyLines());
    for (size_t language = 0; language < TextCatalog::kLanguages.size(); ++language) {
        // concat adds to the last part of the path, giving "DE.bytes", where "/" would start a new
        // part.
        outputs.WriteAsset((split / TextCatalog::kLanguages[language]).concat(".bytes"), catalog.TextLines(language));
    }
    outputs.WriteAsset("Assets/Localizations/Localization.bytes", catalog.Csv(Table::eInterface));
    outputs.WriteAsset("Localizations/LocalizationGameData.bytes", catalog.Csv(Table::eGameData));
    outputs.WriteAsset("Localizations/DialogLocalization.bytes", catalog.Csv(Table::eDialog));
}

void PlanTexts(ContentBuild& build) {
    // The files are looked up while planning, so the generated texts must be on disk by then to be
    // part of the job.
    const std::vector<TextSource> sources = FindSources(build);
    std::vector<fs::path> files;
    for (const TextSource& source : sources) files.push_back(source.file);
    // The job keeps its own copy of the sources, since the local list ends with this function.
    // ReadCatalog takes another by value, which it can sort.
    build.AddJob("texts", std::move(files),
                 [sources](Outputs& outputs) { WriteTables(ReadCatalog(sources), outputs); });
}

const Stage kTextStage("text", kTextStageOrder, PlanTexts);

}  // namespace
}  // namespace content
