#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/assets/Sprite.h"

namespace engine {

/// The sprites of one atlas by name. The content compiler makes one of each folder of art.
class SpriteSheet final : public Asset {
public:
    using Sprites = std::map<std::string, std::shared_ptr<Sprite>, std::less<>>;

    static constexpr std::string_view kExtension = ".sheet";
    static std::shared_ptr<SpriteSheet> Decode(AssetFile file);

    /// Null when there is none of that name.
    std::shared_ptr<Sprite> Find(std::string_view name) const;
    const Sprites& All() const { return mSprites_; }

private:
    Sprites mSprites_;
};

}  // namespace engine
