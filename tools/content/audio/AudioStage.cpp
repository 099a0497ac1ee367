#include "content/audio/Synthesiser.h"
#include "content/build/ContentBuild.h"

namespace content {
namespace {

using engine::XmlElement;

XmlElement ReadXml(const fs::path& file) {
    return XmlElement::Parse(ContentBuild::Read(file), file);
}

/// Voices are played from a folder of the player's voice language ("Sounds/EN/Copilot/..."). A bank of a spoken
/// folder that sits outside the language folders sounds the same in all of them, so it is written once in place and
/// once in each language's folder.
constexpr std::string_view kSpokenFolders[] = {"Copilot", "Npc", "Player", "Voice"};
constexpr std::string_view kVoiceLanguages[] = {"EN", "CN", "JP"};

std::vector<fs::path> AssetFoldersOf(const fs::path& folder) {
    std::vector<fs::path> folders{folder};
    auto part = folder.begin();
    if (part == folder.end() || *part != "Sounds") return folders;
    if (++part == folder.end()) return folders;
    if (std::ranges::find(kSpokenFolders, part->string()) == std::end(kSpokenFolders)) return folders;
    for (const std::string_view language : kVoiceLanguages) {
        fs::path localised = fs::path("Sounds") / language;
        for (auto rest = part; rest != folder.end(); ++rest) localised /= *rest;
        folders.push_back(localised);
    }
    return folders;
}

/// `sources` is the shared instruments, if there are any, and then the bank.
void CompileBank(const std::vector<fs::path>& sources, const fs::path& assetFolder, Outputs& outputs) {
    Synthesiser synthesiser;
    for (const fs::path& source : sources) {
        for (const XmlElement& element : ReadXml(source).children) {
            if (element.name == "Instrument") {
                synthesiser.AddInstrument(element);
            } else if (element.name == "Sound") {
                const std::string wav = Synthesiser::ToWav(synthesiser.Render(element));
                for (const fs::path& folder : AssetFoldersOf(assetFolder))
                    outputs.WriteAsset(folder / (element.Required("name") + ".wav"), wav);
            } else {
                element.Refuse("only <Instrument> and <Sound> belong here");
            }
        }
    }
}

void PlanAudio(ContentBuild& build) {
    const fs::path root = build.SourceFolder() / "audio";
    const fs::path instruments = root / "Instruments.xml";
    for (const fs::path& bank : build.Sources("audio", ".xml")) {
        if (bank == instruments) continue;
        std::vector<fs::path> sources{bank};
        if (fs::exists(instruments)) sources.insert(sources.begin(), instruments);
        const fs::path name = bank.lexically_relative(root);
        build.AddJob(name, sources, [=](Outputs& outputs) { CompileBank(sources, name.parent_path(), outputs); });
    }
}

const Stage kStage("audio", 30, PlanAudio);

}  // namespace
}  // namespace content
