#include "game/flow/StageAssets.h"

#include "battle/map/loop/LoopMapDataAsset.h"
#include "engine/assets/Assets.h"
#include "game/Facets.h"
#include "game/flow/stage/BattleStart.h"
#include "services/bundles/BundleContainer.h"

namespace {

constexpr std::string_view kResourceHead = "Assets/Resources/";
constexpr size_t kExtensionLength = std::string_view(".prefab").size();

/// The container of the battle's bundle, when one is open.
BundleContainer* OpenContainer() {
    if (!HasManager()) return nullptr;
    BundleContainer* container = Manager<BattleStart>().bundleContainer.get();
    return container && container->Inited() ? container : nullptr;
}

}  // namespace

Handle<Node> StageAssets::LoadWave(std::string_view path) {
    std::string asset = ReplaceAll(path, "\\", "/");
    if (asset.starts_with(kResourceHead) && asset.size() >= kResourceHead.size() + kExtensionLength) {
        asset = asset.substr(kResourceHead.size(), asset.size() - kResourceHead.size() - kExtensionLength);
    }
    if (const BundleContainer* container = OpenContainer()) {
        if (const Handle<Node> prefab = container->LoadGameObject(asset)) return prefab;
    }
    return Assets::LoadPrefab(asset);
}

Handle<Node> StageAssets::LoadActivityObject(std::string_view path) {
    if (const BundleContainer* container = OpenContainer()) {
        if (const Handle<Node> prefab = container->LoadActivitySceneObject(path)) return prefab;
    }
    return Assets::LoadPrefab(path);
}

std::shared_ptr<LoopMapDataAsset> StageAssets::LoadMap(int number, std::string_view path) {
    if (BundleContainer* container = OpenContainer()) {
        if (auto map = container->LoadMapBundle(std::to_string(number), path)) return map;
    }
    return Assets::Load<LoopMapDataAsset>(path);
}

void StageAssets::UnloadMap(int number) {
    if (BundleContainer* container = OpenContainer()) container->UnLoadMapBundle(std::to_string(number));
}
