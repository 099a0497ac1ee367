#include "game/flow/StageAssets.h"

#include "battle/map/loop/LoopMapDataAsset.h"
#include "engine/assets/Assets.h"
#include "framework/NotBuiltYet.h"

namespace {

constexpr std::string_view kResourceHead = "Assets/Resources/";
constexpr size_t kExtensionLength = std::string_view(".prefab").size();

}  // namespace

Handle<Node> StageAssets::LoadWave(std::string_view path) {
    NotBuiltYet("BundleContainer::LoadGameObject");
    std::string asset = ReplaceAll(path, "\\", "/");
    if (asset.starts_with(kResourceHead) && asset.size() >= kResourceHead.size() + kExtensionLength) {
        asset = asset.substr(kResourceHead.size(), asset.size() - kResourceHead.size() - kExtensionLength);
    }
    return Assets::LoadPrefab(asset);
}

Handle<Node> StageAssets::LoadActivityObject(std::string_view path) {
    NotBuiltYet("BundleContainer::LoadActivityGameObject");
    return Assets::LoadPrefab(path);
}

std::shared_ptr<LoopMapDataAsset> StageAssets::LoadMap(int number, std::string_view path) {
    NotBuiltYet("BundleContainer::LoadMapBundle");
    return Assets::Load<LoopMapDataAsset>(path);
}

void StageAssets::UnloadMap(int number) {
    NotBuiltYet("BundleContainer::UnLoadMapBundle");
}
