#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

/// It may be called after its window has closed, so it holds a Handle and tests it.
using SpriteCallback = std::function<void(std::shared_ptr<engine::Sprite>)>;

/// The base of a record that has pictures: it tells when their keys are filled in, which its Init does.
class RecordAssets {
public:
    bool IsAsyncDataReady() const { return mIsAsyncDataReady_; }
    /// Replaces the callback, and runs it at once if the record is ready.
    void DoAsyncDataReady(std::function<void()> callback);

    bool mIsAsyncDataReady_ = false;
    std::function<void()> OnAsyncDataReady;

protected:
    void MarkAsyncDataReady();
    /// Calls back in the next frame; never for an empty key or a missing sprite.
    static void LoadSprite(const std::string& key, SpriteCallback callback);
};
