/*
 * Loads and releases the prefabs and maps of a stage. Each load asks the battle's open bundle
 * first and falls back on the built-in assets when there is no bundle or it lacks the asset. Maps
 * are also given back here: UnloadMap drops a map's bundle, and ReleaseMap drops the asset with
 * the pieces that the map now shown does not share.
 */
#include "game/flow/StageAssets.h"

#include "battle/map/loop/LoopMapClip.h"
#include "battle/map/loop/LoopMapDataAsset.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Release.h"
#include "game/Facets.h"
#include "game/flow/stage/BattleStart.h"
#include "services/bundles/BundleContainer.h"

namespace {

constexpr std::string_view kResourceHead = "Assets/Resources/";
constexpr size_t kExtensionLength = std::string_view(".prefab").size();

/// The templates of a map's pieces, in all of its layers.
std::vector<Handle<Node>> PiecesOf(const LoopMapDataAsset& map) {
    std::vector<Handle<Node>> pieces;
    const auto add = [&](const std::vector<Handle<LoopMapClip>>& clips) {
        for (const Handle<LoopMapClip>& clip : clips) {
            if (clip) pieces.push_back(clip->GetNode());
        }
    };
    add(map.mLoopMapClipData_);
    for (const MulitLayerMapData& layer : map.mMulitLayerMapDatasSet_) add(layer.mLoopMapClipData_);
    return pieces;
}

/// The container of the battle's bundle, when one is open.
BundleContainer* OpenContainer() {
    if (!HasManager()) return nullptr;
    // A borrowed pointer: BattleStart keeps the container, so it is fetched for each call and not
    // stored.
    BundleContainer* container = Manager<BattleStart>().bundleContainer.get();
    return container && container->Inited() ? container : nullptr;
}

}  // namespace

Handle<Node> StageAssets::LoadWave(std::string_view path) {
    std::string asset = ReplaceAll(path, "\\", "/");
    // Turns a project path into a resource name: "Assets/Resources/Waves/W1.prefab" has 32
    // characters, and without the 17 of the head and the 7 of the extension "Waves/W1" is left.
    // The size check keeps the length from wrapping below zero. A path without the head is taken
    // as a resource name already.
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
    // The number must be the one given to LoadMap, since its text names the bundle.
    if (BundleContainer* container = OpenContainer()) container->UnLoadMapBundle(std::to_string(number));
}

void StageAssets::ReleaseMap(const LoopMapDataAsset& gone, const LoopMapDataAsset* shown) {
    // Pieces that the shown map also uses must survive: if the old map has A and B and the new one
    // B and C, only A is released. With no map shown, all of them go.
    const std::vector<Handle<Node>> kept = shown ? PiecesOf(*shown) : std::vector<Handle<Node>>();
    // The asset first, so that no later load finds it with its pieces gone.
    const std::vector<Handle<Node>> pieces = PiecesOf(gone);
    ForgetAsset(gone);
    for (const Handle<Node>& piece : pieces) {
        if (std::ranges::find(kept, piece) == kept.end()) ReleasePrefab(piece);
    }
}
