#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/prototypes/LoadedResource.h"
#include "framework/singletons/Singleton.h"

/// The bundles that are shipped with the game, by name. There are none until LoadLocalAssetBundleAsync has run.
/// T is Node for a prefab, or else the asset's class. A missing bundle is logged.
class LocalAssetBundleManager final : public Singleton<LocalAssetBundleManager> {
public:
    static void RuntimeInitWhenEngineStart() { GetInstance(); }

    /// Opens, one to a frame, the bundles that the built-in bundle "Android" lists in "AssetBundleManifest.bytes".
    Routine LoadLocalAssetBundleAsync();

    /// The bundle's name may be in any case.
    template <class T = Node>
    Resource<T> LoadSceneObject(std::string_view abPath, std::string_view assetName) {
        return LoadNow(ToLower(abPath), assetName, &LoadedResource::Load<T>).template As<T>();
    }
    /// Calls back a frame later, or never when the bundle is missing.
    template <class T = Node>
    Routine LoadSceneObject(std::string_view abPath, std::string assetName, std::function<void(Resource<T>)> result) {
        return loadObjectAsync<T>(ToLower(abPath), std::move(assetName), std::move(result));
    }
    /// The same with the bundle's exact name.
    template <class T = Node>
    Routine loadObjectAsync(std::string abPath, std::string assetName, std::function<void(Resource<T>)> result) {
        Receiver receive;
        if (result) receive = [result](const LoadedResource& loaded) { result(loaded.As<T>()); };
        return LoadLater(std::move(abPath), std::move(assetName), &LoadedResource::Load<T>, std::move(receive));
    }

private:
    using Loader = LoadedResource (*)(std::string_view path, AssetScope scope);
    using Receiver = std::function<void(const LoadedResource&)>;

    LoadedResource LoadNow(const std::string& abPath, std::string_view assetName, Loader load) const;
    Routine LoadLater(std::string abPath, std::string assetName, Loader load, Receiver receive);

    /// Null for a bundle that is listed but could not be opened.
    OrderedMap<std::string, std::shared_ptr<const Bundle>> mAllLocalAssetBundleDic_;
};
