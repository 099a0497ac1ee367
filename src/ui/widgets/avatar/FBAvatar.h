#pragma once

#include <string>

#include "engine/core/runtime/Routine.h"
#include "engine/ui/graphics/Image.h"
#include "framework/Prelude.h"

/// A player's avatar on the image of its own node: from the device's cache of avatars, or downloaded first. It loads
/// again whenever it is given a player, and when it is shown without its picture.
class FBAvatar final : public Component {
public:
    void SetData(std::string uuid, std::string url);
    void LoadAvatar();
    /// From the cache file of the address; false when there is none.
    bool LoadLocalAvatar(const std::string& url);
    bool IsLoaded() const { return IsLoad; }

    std::string mUuid;
    std::string mUrl;

private:
    void OnStart() override;
    void OnEnable() override;
    Routine LoadFile(std::filesystem::path path);

    bool IsStart = false;
    bool IsLoad = false;
};
