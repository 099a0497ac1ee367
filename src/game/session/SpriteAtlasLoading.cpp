/*
 * Answers requests for sprite atlases by tag from three sources in turn: a built-in asset for the
 * bullets, the map of registered atlases, and a load by tag one frame later. Loads from a bundle
 * feed that map, so a later request for the same atlas can be answered at once. ResetAssetBundle
 * leaves the map alone and only drops the two bundles that TableLoading holds.
 */
#include "game/session/SpriteAtlasLoading.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Bundle.h"
#include "engine/render/assets/SpriteSheet.h"
#include "game/session/TableLoading.h"

namespace {
constexpr std::string_view kBulletsTag = "Bullets";
constexpr std::string_view kBulletsAtlas = "Bullets";
}  // namespace

void SpriteAtlasLoading::RegisterSpriteAtlasManagerCallBack() {
    // The engine loads an atlas together with the sprites that name it, so it never has to ask; what asks here
    // are the loads of the bundles, which announce what they load.
    Log::Info("kpz==== RegisterSpriteAtlasManagerCallBack Done");
}

void SpriteAtlasLoading::SpriteAtlasManager_atlasRequested(const std::string& tag, AtlasAction answer) {
    if (tag == kBulletsTag) {
        if (const auto bullets = Assets::Load<SpriteSheet>(kBulletsAtlas)) {
            if (answer) answer(bullets);
            Log::Info("kpz==== SpriteAtlasManager_atlasRequested Use Resource load Bullets");
            return;
        }
        Log::Info("kpz==== SpriteAtlasManager_atlasRequested Use Resource load Bullets but Cant find it");
    }
    // A bullets request whose built-in load failed also comes through here, and may still be
    // answered from the map or by tag.
    if (const auto found = mSADic_->find(tag); found != mSADic_->end()) {
        if (answer) answer(found->second);
        Log::Info("kpz==== SpriteAtlasManager_atlasRequested Use RegisterSpriteAtlas");
    } else if (HasManager()) {
        Manager<SpriteAtlasLoading>().Host().StartRoutine(LoadByTag(tag, std::move(answer)));
    }
    Log::Info("SpriteAtlasManager_atlasRequested = {}", tag);
}

Routine SpriteAtlasLoading::LoadByTag(std::string tag, AtlasAction answer) {
    co_await NextFrame();
    // This path answers without registering the atlas, so the next request for the tag comes here
    // again unless something else has registered it.
    const auto atlas = Assets::Load<SpriteSheet>(tag);
    if (!atlas) {
        Log::Info("kpz==== SpriteAtlasManager_atlasRequested cannot load {}", tag);
        co_return;
    }
    if (answer) answer(atlas);
    Log::Info("kpz==== SpriteAtlasManager_atlasRequested loaded {}", tag);
}

// Files the atlas under its own name, not the path it was loaded from, so a request finds it only
// if its tag equals that name.
void SpriteAtlasLoading::SpriteAtlasManager_atlasRegistered(const std::shared_ptr<SpriteSheet>& atlas) {
    if (!atlas) return;
    // The first atlas of a name stays.
    if (!mSADic_->contains(atlas->Name())) (*mSADic_)[atlas->Name()] = atlas;
    Log::Info("SpriteAtlasManager_atlasRegistered = {}", atlas->Name());
}

void SpriteAtlasLoading::LoadSpriteAtlas(const std::shared_ptr<Bundle>& bundle, const std::string& path,
                                         AtlasAction result) {
    const auto atlas = bundle ? Assets::Load<SpriteSheet>(path, AssetScope::In(*bundle)) : nullptr;
    // Registering comes before the callback, so a callback that asks for this atlas by name
    // already finds it. The callback also runs on failure, with null.
    if (atlas) SpriteAtlasManager_atlasRegistered(atlas);
    if (result) result(atlas);
}

Routine SpriteAtlasLoading::LoadSpriteAtlasAsync(std::shared_ptr<Bundle> bundle, std::string path, AtlasAction result) {
    co_await NextFrame();
    LoadSpriteAtlas(bundle, path, std::move(result));
}

// Clearing the pointers also lets LoadNewVersionEditorData read the bundles again, since it skips
// a set whose bundle is still held.
void SpriteAtlasLoading::ResetAssetBundle() {
    if (!HasManager()) return;
    TableLoading& tables = Manager<TableLoading>();
    if (tables.mEditorDataTamriAB) Log::Info("Unload the bundle of the game data");
    if (tables.mEditorDataOrvelAB) Log::Info("Unload the bundle of the game's asset paths");
    tables.mEditorDataTamriAB = nullptr;
    tables.mEditorDataOrvelAB = nullptr;
}
