#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Bundle.h"
#include "framework/Prelude.h"

class BulletEmitterGroupAsset;
class LoopMapDataAsset;
namespace engine {
class SpriteSheet;
class Texture;
}  // namespace engine

/// The downloaded bundle of one stage or mode, opened for the battle, with the map bundles that its map indexes
/// name, opened on demand. Assets are asked for by their paths inside the bundle, as the content build names them.
/// Once closed, or when the file could not be opened, every load gives nothing.
class BundleContainer {
public:
    using MapPaths = std::map<std::string, std::filesystem::path, std::less<>>;

    BundleContainer(std::string stageName, const std::filesystem::path& bundlePath, MapPaths mapPaths);

    bool Inited() const { return mInited_; }
    const std::string& StageName() const { return stageName; }

    template <std::derived_from<Asset> T>
    std::shared_ptr<T> LoadSceneObject(std::string_view asset) const {
        return mInited_ && stageBundle ? Assets::Load<T>(asset, AssetScope::In(*stageBundle)) : nullptr;
    }
    /// An object template of the bundle: a wave, a battle object, a platform, a cannon or a boss.
    Handle<Node> LoadGameObject(std::string_view asset) const;
    Handle<Node> LoadActivitySceneObject(std::string_view path) const { return LoadGameObject(path); }

    /// Answers in a later frame; nothing when closed or when the asset is missing or of another class.
    template <std::derived_from<Asset> T>
    Routine loadObjectAsync(std::string asset, std::function<void(std::shared_ptr<T>)> done) const {
        if (!mInited_) {
            if (done) done(nullptr);
            co_return;
        }
        co_await NextFrame();
        if (done) done(LoadSceneObject<T>(asset));
    }
    Routine LoadSceneObjectAsync(std::string asset, std::function<void(Handle<Node>)> done) const;
    Routine LoadActivitySceneObjectAsync(std::string path, std::function<void(Handle<Node>)> done) const {
        return LoadSceneObjectAsync(std::move(path), std::move(done));
    }
    Routine LoadTextureAsync(std::string asset, std::function<void(std::shared_ptr<engine::Texture>)> done) const;
    /// The battle's emitter groups, which the callers know: the bundles never look inside them.
    template <std::derived_from<Asset> Group = BulletEmitterGroupAsset>
    Routine LoadBulletEmitterGroupAsync(std::string asset, std::function<void(std::shared_ptr<Group>)> done) const {
        return loadObjectAsync<Group>(std::move(asset), std::move(done));
    }
    Routine LoadSpriteAtlasAsync(std::string asset,
                                 std::function<void(std::shared_ptr<engine::SpriteSheet>)> done) const;

    /// The map data of a map index, from its map bundle, or else from the built-in files.
    template <std::derived_from<Asset> Map = LoopMapDataAsset>
    std::shared_ptr<Map> LoadMapBundle(std::string_view mapIndex, std::string_view path) {
        return Assets::Load<Map>(path, MapScope(mapIndex));
    }
    void UnLoadMapBundle(std::string_view mapIndex);
    void UnInit();

private:
    /// Where the map data of a map index lies: its map bundle, opened and kept, or else the built-in files.
    AssetScope MapScope(std::string_view mapIndex);

    const std::string stageName;
    std::shared_ptr<engine::Bundle> stageBundle;
    std::map<std::string, std::string, std::less<>> cachedMapIndex;
    std::map<std::string, std::shared_ptr<engine::Bundle>, std::less<>> cachedMapBundle;
    const MapPaths mapBundlePathDic;
    bool mInited_ = false;
};

/// Runs a routine at once on the calling frame, nested routines included, up to its first wait, where the rest is
/// abandoned. The owner only lends its scheduler.
class CouroutineManager {
public:
    static void WaitCoroutine(Component& owner, Routine routine);
};

/// The editor's list of the stages' bundles and their sizes; nothing in the running game reads it.
struct BundleProperty {
    struct Bundle {
        std::string stageIndex;
        std::string stageName;
        int64_t stageSize = 0;
    };

    std::vector<Bundle> bundles;
};

/// Marks a node of the wave editor; it does nothing in the game.
class GameWaveShower final : public Component {};

/// Shows the predownload tip for the stage after the current one, a while after the battle began.
class GameEntering final : public Component {
public:
    Routine DelayCoroutine(float delaySeconds);
};
