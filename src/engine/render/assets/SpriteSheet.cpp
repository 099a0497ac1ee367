/*
 * Reads an XML sheet into a map of sprites by name. Each child element starts as a sprite of its
 * whole texture and is then narrowed to its area, given its pivot, border and scale, and stored
 * under its name.
 */
#include "engine/render/assets/SpriteSheet.h"

#include "engine/core/data/FieldTypes.h"

namespace engine {
namespace {

template <class T>
T ReadAttribute(const XmlElement& element, std::string_view name) {
    T value{};
    ParseValue(element.Required(name), value);
    return value;
}

std::shared_ptr<Sprite> ReadSprite(const XmlElement& element) {
    auto sprite = Sprite::Of(Texture::FindByKey(element.Required("texture")));
    if (!sprite) element.Refuse("there is no texture \"" + element.Required("texture") + '"');
    const glm::ivec4 area(ReadAttribute<Vec4>(element, "area"));
    sprite->name = element.Required("name");
    sprite->area = {area.x, area.y, area.z, area.w};
    sprite->pivot = ReadAttribute<Vec2>(element, "pivot");
    sprite->border = ReadAttribute<Vec4>(element, "border");
    sprite->pixelsPerUnit = ReadAttribute<float>(element, "pixelsPerUnit");
    return sprite;
}

}  // namespace

std::shared_ptr<SpriteSheet> SpriteSheet::Decode(AssetFile file) {
    // Cuts by length alone, so the file's name has to end in the extension.
    const std::string path = file.name.substr(0, file.name.size() - kExtension.size());
    const XmlElement root = XmlElement::Parse(file.bytes, file.name);
    auto sheet = std::make_shared<SpriteSheet>();
    for (const XmlElement& element : root.children) {
        const std::shared_ptr<Sprite> sprite = ReadSprite(element);
        // Builds the form of key that Sprite::FindByKey takes apart: "b" in "A.sheet" gets the
        // path "A[b]", and a nameless sprite just "A".
        sprite->SetPath(sprite->name.empty() ? path : path + '[' + sprite->name + ']');
        // A repeated name replaces the earlier sprite.
        sheet->mSprites_[sprite->name] = sprite;
    }
    return sheet;
}

std::shared_ptr<Sprite> SpriteSheet::Find(std::string_view name) const {
    const auto found = mSprites_.find(name);
    return found == mSprites_.end() ? nullptr : found->second;
}

}  // namespace engine
