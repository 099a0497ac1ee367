#include "content/audio/Synthesiser.h"
#include "content/build/ContentBuild.h"

namespace content {
namespace {

using engine::XmlElement;

XmlElement ReadXml(const fs::path& file) {
    return XmlElement::Parse(ContentBuild::Read(file), file);
}

/// `sources` is the shared instruments, if there are any, and then the bank.
void CompileBank(const std::vector<fs::path>& sources, const fs::path& assetFolder, Outputs& outputs) {
    Synthesiser synthesiser;
    for (const fs::path& source : sources) {
        for (const XmlElement& element : ReadXml(source).children) {
            if (element.name == "Instrument") {
                synthesiser.AddInstrument(element);
            } else if (element.name == "Sound") {
                outputs.WriteAsset(assetFolder / (element.Required("name") + ".wav"),
                                   Synthesiser::ToWav(synthesiser.Render(element)));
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
