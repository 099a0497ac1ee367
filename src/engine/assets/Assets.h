#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/runtime/Routine.h"
#include "engine/core/scene/Node.h"

namespace engine {

class Bundle;

/// Where a load looks. By default: the mounted bundles, the latest first, and then the built-in files.
struct AssetScope {
    const Bundle* onlyBundle = nullptr;
    bool onlyBuiltIn = false;

    static AssetScope BuiltIn() { return {nullptr, true}; }
    static AssetScope In(const Bundle& bundle) { return {&bundle, false}; }
};

/// Loads assets by path, which has no extension. A missing asset, or one of another class, gives null in silence;
/// a broken one gives null and logs its file, line and reason. What is loaded stays cached. Main thread only.
class Assets {
public:
    template <std::derived_from<Asset> T>
    static std::shared_ptr<T> Load(std::string_view path, AssetScope scope = {}) {
        if constexpr (requires { T::FindByKey(path); }) {
            return T::FindByKey(path);
        } else if constexpr (requires { T::kExtension; }) {
            const Decoder decode = [](AssetFile file) -> std::shared_ptr<Asset> { return T::Decode(std::move(file)); };
            return std::dynamic_pointer_cast<T>(LoadFile(path, T::kExtension, decode, scope));
        } else {
            return std::dynamic_pointer_cast<T>(LoadData(path, scope));
        }
    }
    /// The first asset of that class among those that are cached, or null. It loads nothing.
    template <std::derived_from<Asset> T>
    static std::shared_ptr<T> FindLoaded() {
        for (const std::shared_ptr<Asset>& asset : AllLoaded()) {
            if (auto match = std::dynamic_pointer_cast<T>(asset)) return match;
        }
        return nullptr;
    }
    /// The prefab's template, to instantiate or to look into.
    static Handle<Node> LoadPrefab(std::string_view path, AssetScope scope = {});
    /// Called on the top of each prefab's template once it is built, before any copy is made: for what every copy
    /// of every prefab needs whatever its file says. The layers above the engine set it once, at start.
    static void FinishPrefabsWith(std::function<void(Node& top)> finish);

    /// These call back at the start of the next frame, with null on failure, unless the owner is destroyed by then.
    /// The owner may be null.
    template <std::derived_from<Asset> T>
    static void LoadAsync(const Object* owner, std::string path, std::function<void(std::shared_ptr<T>)> done) {
        Later(owner, [path = std::move(path), done = std::move(done)] { done(Load<T>(path)); });
    }
    static void LoadPrefabAsync(const Object* owner, std::string path, std::function<void(Handle<Node>)> done);
    /// The same for a routine, which waits for the load and then sets `out`. A routine that is stopped while it waits
    /// writes nothing: a callback that held the routine's own variables would write into its freed frame.
    template <std::derived_from<Asset> T>
    static Routine AwaitLoad(const Object& owner, std::string path, std::shared_ptr<T>& out) {
        const auto result = std::make_shared<std::optional<std::shared_ptr<T>>>();
        LoadAsync<T>(&owner, std::move(path), [result](std::shared_ptr<T> asset) { *result = std::move(asset); });
        while (!result->has_value()) co_await NextFrame();
        if (auto& asset = *result) out = std::move(*asset);
    }
    static Routine AwaitPrefab(const Object& owner, std::string path, Handle<Node>& out);

    /// A file by its name with extension; not cached.
    static std::optional<std::string> ReadFile(std::string_view fileName, AssetScope scope = {});
    /// The paths, sorted, of the assets with that extension in a folder and below it; an empty folder means all.
    static std::vector<std::string> List(std::string_view folder, std::string_view extension = ".xml");

    static void Mount(std::shared_ptr<const Bundle> bundle);
    /// Assets and templates already taken from the bundle stay usable.
    static void Unmount(const Bundle& bundle);
    /// Forgets the cached assets that nothing else holds. Templates stay.
    static void ReleaseUnused();
    /// Hears the name of every file that a load reads, to find what is read in which frame; none stops hearing.
    static void HearReads(std::function<void(std::string_view name)> heard);

private:
    using Decoder = std::shared_ptr<Asset> (*)(AssetFile);

    static std::shared_ptr<Asset> LoadFile(std::string_view path, std::string_view extension, Decoder decode,
                                           AssetScope scope);
    static std::shared_ptr<Asset> LoadData(std::string_view path, AssetScope scope);
    static std::vector<std::shared_ptr<Asset>> AllLoaded();
    static void Later(const Object* owner, std::function<void()> work);
};

}  // namespace engine
