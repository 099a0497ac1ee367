#pragma once

#include "engine/assets/Assets.h"
#include "framework/singletons/Singleton.h"

/// Loads the assets that table cells name. What it has loaded stays loaded.
class AddressableAssetLoader final : public Singleton<AddressableAssetLoader> {
public:
    /// Calls back once, in the next frame; never for an empty key or one that gives no such asset.
    template <std::derived_from<Asset> T>
    void GetAssetAsync(std::string key, std::function<void(std::shared_ptr<T>)> callback) {
        if (key.empty()) return;
        Assets::LoadAsync<T>(this, std::move(key), [this, callback = std::move(callback)](std::shared_ptr<T> asset) {
            if (!asset) return;
            mLoaded_.insert(asset);
            if (callback) callback(std::move(asset));
        });
    }

private:
    std::unordered_set<std::shared_ptr<Asset>> mLoaded_;
};
