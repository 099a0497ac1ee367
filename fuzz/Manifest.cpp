// The bundle manifest that the asset server sends: it is refused as a whole or read whole, every file that it names
// lies in the download folder, and the copy that the game saves reads back as the same manifest.

#include "engine/core/base/Files.h"
#include "engine/platform/Folders.h"
#include "fuzz/Fuzz.h"
#include "services/bundles/AssetBundleData.h"
#include "support/TestEngine.h"

namespace {

TestEngine& AnEngine() {
    static TestEngine engine;
    return engine;
}

void CheckInsideFolder(const AssetBundleData& manifest, std::string_view name, std::string_view md5) {
    const std::filesystem::path path = manifest.GetDeFilePath(name, md5);
    if (path.parent_path() != manifest.downloadPath || !path.has_filename() || path.filename() == "..") {
        Fail("a bundle's file lies outside the download folder");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AnEngine();
    AssetBundleData manifest;
    try {
        manifest.CurrentDependence(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const std::invalid_argument&) {
        return 0;
    }
    for (const auto& [name, md5] : manifest.abVersions) {
        CheckInsideFolder(manifest, name, md5);
        manifest.GetBundleSize(name);
    }
    for (const auto& [entry, maps] : manifest.allStageDepen) {
        if (manifest.abVersions.contains(entry)) CheckInsideFolder(manifest, entry, manifest.GetBundleVersion(entry));
        manifest.GetStageContainer(entry, manifest.GetStageMapBundleNameList(entry));
    }
    manifest.GetUpdateGameData(manifest);

    // Only a manifest with an asset version is saved.
    if (manifest.assetVersion == 0) return 0;
    const std::unique_ptr<AssetBundleData> saved = AssetBundleData::FromSavedText(manifest.ToSavedText());
    if (!saved || saved->abVersions != manifest.abVersions || saved->abSizes != manifest.abSizes ||
        saved->allStageDepen != manifest.allStageDepen || saved->assetVersion != manifest.assetVersion) {
        Fail("the saved manifest reads back otherwise");
    }
    return 0;
}

std::vector<std::string> Seeds() {
    // The manifest that the build writes for the local asset server.
    const std::filesystem::path built = engine::BuiltInAssetFolder().parent_path() / "downloads" / "Dependence.json";
    std::vector<std::string> seeds{engine::ReadFile(built).value_or("")};
    for (const char* made :
         {R"({"assetVersion":"3","abVersions":{"gamedata":"9F86D081884C7D659A2FEAA0C55AD015",)"
          R"("stage_05":"2C26B46B68FFC68FF99B453C1D304134","map_07":"FCDE2B2EDBA56BF408601FB721FE9B5C"},)"
          R"("abSizes":{"gamedata":"40961","stage_05":"1200","map_07":"77"},)"
          R"("StageDependence":{"stage_05":{"map":"map_07","1":"map_07,map_08"}}})",
          R"({"assetVersion":"1","abVersions":{},"abSizes":{},"StageDependence":{}})"}) {
        seeds.emplace_back(made);
    }
    return seeds;
}
