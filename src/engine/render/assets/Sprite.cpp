#include "engine/render/assets/Sprite.h"

#include "engine/assets/Assets.h"
#include "engine/render/assets/SpriteSheet.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::FindByKey(std::string_view key) {
    const size_t open = key.find('[');
    const bool inSheet = open != std::string_view::npos && key.ends_with(']');
    // A stand-alone texture has a sheet of its own, whose one sprite has no name.
    const std::string_view name = inSheet ? key.substr(open + 1, key.size() - open - 2) : std::string_view();
    const auto sheet = Assets::Load<SpriteSheet>(inSheet ? key.substr(0, open) : key);
    if (!sheet) return inSheet ? nullptr : Of(Texture::FindByKey(key));

    const std::shared_ptr<Sprite> sprite = sheet->Find(name);
    if (!sprite) return nullptr;
    // Holding the sprite holds its sheet in the cache.
    return {sheet, sprite.get()};
}

std::shared_ptr<Sprite> Sprite::Of(std::shared_ptr<Texture> texture) {
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->SetPath(texture->Path());
    sprite->area = {0, 0, texture->Width(), texture->Height()};
    sprite->texture = std::move(texture);
    return sprite;
}

Rect Sprite::LocalRect() const {
    const Vec2 size = Size() / pixelsPerUnit;
    return Rect::FromCorners(-pivot * size, (1.f - pivot) * size);
}

}  // namespace engine
