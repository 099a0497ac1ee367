#include "data/loading/RecordAssets.h"

#include "data/loading/AddressableAssetLoader.h"
#include "engine/render/assets/Sprite.h"

void RecordAssets::DoAsyncDataReady(std::function<void()> callback) {
    OnAsyncDataReady = callback;
    if (mIsAsyncDataReady_ && callback) callback();
}

void RecordAssets::MarkAsyncDataReady() {
    // A copy, as the callback may replace itself.
    if (const auto callback = OnAsyncDataReady) callback();
    mIsAsyncDataReady_ = true;
}

void RecordAssets::LoadSprite(const std::string& key, SpriteCallback callback) {
    if (const auto loader = AddressableAssetLoader::GetInstance())
        loader->GetAssetAsync<Sprite>(key, std::move(callback));
}
