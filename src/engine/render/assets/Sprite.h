#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/assets/Texture.h"

namespace engine {

/// A rectangle of a texture with a pivot, and a border that slicing does not stretch.
class Sprite final : public Asset {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.f;

    /// "Sheet/Path[name]", or the path of a stand-alone texture.
    static std::shared_ptr<Sprite> FindByKey(std::string_view key);
    /// The whole of a texture.
    static std::shared_ptr<Sprite> Of(std::shared_ptr<Texture> texture);

    /// In pixels.
    Vec2 Size() const { return Vec2(area.width, area.height); }
    Rect Uv() const { return texture->UvOf(area); }
    /// In world units, around the pivot.
    Rect LocalRect() const;
    bool HasBorder() const { return border != Vec4(0.f); }

    /// Its name within its sheet.
    std::string name;
    std::shared_ptr<Texture> texture;
    PixelRect area;
    /// Fractions of the size, from the bottom left.
    Vec2 pivot{0.5f};
    /// Pixels: left, bottom, right, top.
    Vec4 border{0.f};
    float pixelsPerUnit = kDefaultPixelsPerUnit;
};

}  // namespace engine
