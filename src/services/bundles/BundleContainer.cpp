/*
 * Opens the downloaded bundle of a stage and answers asset requests from it, along with the map
 * bundles its map indexes lead to. The constructor settles mInited_, and loads from the stage
 * bundle give null while it is false. Map data goes through MapScope, which remembers index to
 * bundle name and bundle name to open bundle in two maps; UnLoadMapBundle takes entries out and
 * UnInit empties both.
 */
#include "services/bundles/BundleContainer.h"

#include <algorithm>

#include "data/RunningFacts.h"
#include "data/stages/StageData.h"
#include "engine/core/data/Register.h"
#include "engine/render/assets/SpriteSheet.h"
#include "engine/render/assets/Texture.h"
#include "services/bundles/AssetBundleManager.h"
#include "services/bundles/StageDownloads.h"

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // Taking each byte as unsigned char matters: tolower is undefined for the negative values that
    // a plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

}  // namespace

BundleContainer::BundleContainer(std::string name, const std::filesystem::path& bundlePath, MapPaths mapPaths)
    : stageName(std::move(name)), mapBundlePathDic(std::move(mapPaths)) {
    // An opening that throws is caught here, so it shows only through Inited() and null loads.
    try {
        stageBundle = engine::Bundle::Open(bundlePath);
        Log::Warning("dkv===current stage bundle " + bundlePath.string() + " has loaded!");
        mInited_ = static_cast<bool>(stageBundle);
    } catch (const std::exception&) {
        mInited_ = false;
    }
}

Handle<Node> BundleContainer::LoadGameObject(std::string_view asset) const {
    if (!mInited_ || !stageBundle) return nullptr;
    return Assets::LoadPrefab(asset, AssetScope::In(*stageBundle));
}

Routine BundleContainer::LoadTextureAsync(std::string asset,
                                          std::function<void(std::shared_ptr<engine::Texture>)> done) const {
    co_await loadObjectAsync<engine::Texture>(std::move(asset), std::move(done));
}

Routine BundleContainer::LoadSpriteAtlasAsync(std::string asset,
                                              std::function<void(std::shared_ptr<engine::SpriteSheet>)> done) const {
    co_await loadObjectAsync<engine::SpriteSheet>(std::move(asset), std::move(done));
}

Routine BundleContainer::LoadSceneObjectAsync(std::string asset, std::function<void(Handle<Node>)> done) const {
    // A container that is not inited answers null at once, without waiting a frame. Otherwise
    // LoadGameObject checks again after the wait, so closing in between also gives null; the
    // container itself must outlive the routine.
    if (!mInited_) {
        if (done) done(nullptr);
        co_return;
    }
    co_await NextFrame();
    if (done) done(LoadGameObject(asset));
}

AssetScope BundleContainer::MapScope(std::string_view mapIndex) {
    if (const auto cached = cachedMapIndex.find(mapIndex); cached != cachedMapIndex.end()) {
        const auto bundle = cachedMapBundle.find(cached->second);
        if (bundle != cachedMapBundle.end() && bundle->second) {
            return AssetScope::In(*bundle->second);
        }
    }
    const auto manager = AssetBundleManager::GetInstance();
    const std::vector<std::string> names =
        manager ? manager->bundleData->GetStageMapIndexBundleNameList(stageName, mapIndex) : std::vector<std::string>();
    // Only the first listed bundle counts, and its name is lowered before the lookup, so the keys
    // of mapBundlePathDic must be lowercase to match.
    const std::string name = names.empty() ? std::string() : Lower(names.front());
    const auto file = mapBundlePathDic.find(name);
    if (!name.empty() && file != mapBundlePathDic.end()) {
        // Two map indexes may share a bundle: the second finds it open.
        std::shared_ptr<engine::Bundle>& bundle = cachedMapBundle[name];
        if (!bundle) bundle = engine::Bundle::Open(file->second);
        if (bundle) {
            cachedMapIndex[std::string(mapIndex)] = name;
            return AssetScope::In(*bundle);
        }
        cachedMapBundle.erase(name);
    }
    return AssetScope::BuiltIn();
}

void BundleContainer::UnLoadMapBundle(std::string_view mapIndex) {
    const auto cached = cachedMapIndex.find(mapIndex);
    if (cached == cachedMapIndex.end()) return;
    const std::string name = cached->second;
    // The count includes this index, so 1 means the last user. If indexes 1 and 2 share a bundle,
    // unloading 1 counts two and keeps it; unloading 2 then counts one and drops it.
    const auto users = std::count_if(cachedMapIndex.begin(), cachedMapIndex.end(),
                                     [&](const auto& entry) { return entry.second == name; });
    if (users == 1) cachedMapBundle.erase(name);
    cachedMapIndex.erase(cached);
}

void BundleContainer::UnInit() {
    try {
        stageBundle = nullptr;
        cachedMapIndex.clear();
        cachedMapBundle.clear();
        Assets::ReleaseUnused();
    } catch (const std::exception& error) {
        Log::Warning("dkv===closing the bundle of {} failed: {}", stageName, error.what());
    }
    // Set outside the try, so the container counts as closed even when releasing threw.
    mInited_ = false;
}

void CouroutineManager::WaitCoroutine(Component& owner, Routine routine) {
    // A routine starts at once and runs until it first waits; stopping it there drops the rest.
    owner.StartRoutine(std::move(routine)).Stop();
}

Routine GameEntering::DelayCoroutine(float delaySeconds) {
    co_await Seconds(delaySeconds);
    // Read after the wait, because the current stage may have changed or gone meanwhile; without
    // one, no tip is asked for. An mIndex_ of 4 passes 5.
    const auto stage = Facts().CurrentStage();
    if (!stage) co_return;
    co_await StageDownloads::Answers().PreLoadTip(stage->mIndex_ + 1);
}

REGISTER_CLASS(GameEntering, Component);
REGISTER_CLASS(GameWaveShower, Component);
