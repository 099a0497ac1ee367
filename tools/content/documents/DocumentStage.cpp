#include "content/build/ContentBuild.h"
#include "engine/core/data/Xml.h"

// Prefabs, scenes and data assets are loaded as they are written. Here they only have to be well-formed: what they
// say is checked by contrail-check, which knows the game's classes.

namespace content {
namespace {

void CopyFolder(ContentBuild& build, const fs::path& folder, const fs::path& assetFolder) {
    for (const fs::path& source : build.Sources(folder)) {
        const fs::path name = assetFolder / source.lexically_relative(build.SourceFolder() / folder);
        build.AddJob(name, {source}, [source, name](Outputs& outputs) {
            const std::string bytes = ContentBuild::Read(source);
            if (source.extension() == ".xml") engine::XmlElement::Parse(bytes, source);
            outputs.WriteAsset(name, bytes);
        });
    }
}

void PlanDocuments(ContentBuild& build) {
    CopyFolder(build, "prefabs", "");
    CopyFolder(build, "data", "");
    CopyFolder(build, "scenes", "Scenes");
}

const Stage kStage("documents", 10, PlanDocuments);

}  // namespace
}  // namespace content
