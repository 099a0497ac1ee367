#pragma once

#include "engine/assets/Assets.h"
#include "framework/singletons/Singleton.h"

/// Loads the assets that table cells name. What it has loaded stays loaded.
class AddressableAssetLoader final : public Singleton<AddressableAssetLoader> {
public:
    /// Calls back once: in the next frame, or at once for a key that it has loaded before, so that a window made
    /// again shows its pictures from its first frame rather than the signs that stand in for them. Never for an
    /// empty key or one that gives no such asset.
    template <std::derived_from<Asset> T>
    void GetAssetAsync(std::string key, std::function<void(std::shared_ptr<T>)> callback) {
        if (key.empty()) return;
        if (const auto found = mLoaded_.find(key); found != mLoaded_.end()) {
            if (auto asset = std::dynamic_pointer_cast<T>(found->second)) {
                if (callback) callback(std::move(asset));
                return;
            }
        }
        Assets::LoadAsync<T>(this, key, [this, key, callback = std::move(callback)](std::shared_ptr<T> asset) {
            if (!asset) return;
            mLoaded_.emplace(key, asset);
            if (callback) callback(std::move(asset));
        });
    }

private:
    std::unordered_map<std::string, std::shared_ptr<Asset>> mLoaded_;
};
