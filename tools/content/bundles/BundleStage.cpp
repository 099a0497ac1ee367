/*
 * Registers two stages: one packs each planned bundle into the generated folder, the next
 * publishes the packed files under names that carry their MD5, along with the manifest. Both read
 * the plan afresh from the XML sources, and planning looks at the compiled assets on disk, so
 * these must exist by then. PackedFile is the path that both stages agree on.
 */
#include <fmt/format.h>

#include "content/build/ContentBuild.h"
#include "content/bundles/BundlePlan.h"
#include "engine/assets/Bundle.h"

namespace content {
namespace {

/// After every stage that makes assets.
constexpr int kPackOrder = 95;
// The publishing job reads the files that packing writes, so it has to come later.
constexpr int kPublishOrder = 96;

BundlePlan ReadPlan(const ContentBuild& build) {
    std::vector<engine::XmlElement> sources;
    for (const fs::path& file : build.Sources("bundles", ".xml")) {
        sources.push_back(engine::XmlElement::Parse(ContentBuild::Read(file), file.string()));
    }
    return BundlePlan::Read(sources, build.BuildFolder() / "assets");
}

fs::path PackedFile(const std::string& bundle) {
    return fs::path("generated/bundles") / bundle;
}

void PlanPacking(ContentBuild& build) {
    for (const auto& [name, files] : ReadPlan(build).bundles) {
        // The XML files are inputs too: a changed "as" alters a bundle while its assets stay the
        // same.
        std::vector<fs::path> inputs = build.Sources("bundles", ".xml");
        for (const auto& [fileName, asset] : files) inputs.push_back(asset);
        // The job holds copies, since the plan is gone once this loop ends.
        build.AddJob(name, inputs, [name, files](Outputs& outputs) {
            engine::Bundle::Files contents;
            for (const auto& [fileName, asset] : files) contents[fileName] = ContentBuild::Read(asset);
            outputs.Write(PackedFile(name), engine::Bundle::Pack(contents));
        });
    }
}

/// Makes "downloads/", which a download server serves as it is, and the client's built-in copy of the manifest.
void PlanPublishing(ContentBuild& build) {
    const BundlePlan plan = ReadPlan(build);
    const fs::path folder = build.BuildFolder();
    std::vector<fs::path> inputs = build.Sources("bundles", ".xml");
    for (const auto& [name, files] : plan.bundles) inputs.push_back(folder / PackedFile(name));
    build.AddJob("downloads", inputs, [plan, folder](Outputs& outputs) {
        BundlePlan::Packed packed;
        for (const auto& [name, files] : plan.bundles) {
            // The same bytes give the file name here and the manifest entry below, so their
            // digests agree.
            const std::string& bytes = packed[name] = ContentBuild::Read(folder / PackedFile(name));
            outputs.Write(fmt::format("downloads/{}_{}.abc", name, BundlePlan::Md5(bytes)), bytes);
        }
        const std::string manifest = plan.Manifest(packed);
        outputs.Write("downloads/Dependence.json", manifest);
        outputs.WriteAsset("Dependence.bytes", manifest);
    });
}

const Stage kPacking("bundles", kPackOrder, PlanPacking);
const Stage kPublishing("downloads", kPublishOrder, PlanPublishing);

}  // namespace
}  // namespace content
