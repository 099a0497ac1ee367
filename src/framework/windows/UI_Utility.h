#pragma once

#include <memory>
#include <string_view>

#include "framework/Prelude.h"

namespace engine {
class Sprite;
class Texture;
}  // namespace engine

class UI_Utility {
public:
    static constexpr Vec2 CenterPivot{0.5f, 0.5f};

    /// Always null: windows show no pictures from outside the game's content.
    static std::shared_ptr<Texture> LoadTextureFromExternalResource(std::string_view path) { return nullptr; }
    static std::shared_ptr<Sprite> LoadSpriteFromExternalResource(std::string_view path) { return nullptr; }
};
