/*
 * Turns a line of text into named shader values and looks them up again. Parsing uses the same
 * setters as other code, and these share one find-or-add step, so a name has one entry, kept in
 * order of first use.
 */
#include "engine/render/assets/MaterialProperties.h"

#include <algorithm>

#include "engine/core/base/Strings.h"
#include "engine/render/assets/Texture.h"

namespace engine {

// A name given twice keeps its place and takes the later value. A colour and a texture under one
// name end up in the same entry.
MaterialProperties MaterialProperties::Parse(std::string_view text) {
    MaterialProperties properties;
    for (const std::string& entry : Split(text, ';')) {
        const std::vector<std::string> words = SplitWords(entry);
        if (words.empty()) continue;
        if (words.size() < 2 || words.size() > 5)
            throw FormatError("a property is a name and one to four values: " + entry);
        const std::string& name = words[0];
        if (words[1].starts_with('#')) {
            properties.SetColor(name, Color::Parse(words[1]));
        } else if (words[1].starts_with('@')) {
            auto texture = Texture::FindByKey(words[1].substr(1));
            if (!texture) throw FormatError("there is no texture \"" + words[1].substr(1) + '"');
            properties.SetTexture(name, std::move(texture));
        } else {
            // Values that are not given stay 0: "_Shift 0.5 2" becomes (0.5, 2, 0, 0).
            Vec4 value(0.f);
            for (size_t i = 1; i < words.size(); ++i) value[static_cast<int>(i) - 1] = engine::Parse<float>(words[i]);
            properties.SetVector(name, value);
        }
    }
    return properties;
}

// An entry that was given only a texture still counts as found, and yields 0.
std::optional<float> MaterialProperties::GetFloat(std::string_view name) const {
    const Property* property = Find(name);
    return property ? std::optional(property->value.x) : std::nullopt;
}

std::optional<Color> MaterialProperties::GetColor(std::string_view name) const {
    const Property* property = Find(name);
    if (!property) return std::nullopt;
    return Color{property->value.r, property->value.g, property->value.b, property->value.a};
}

const MaterialProperties::Property* MaterialProperties::Find(std::string_view name) const {
    const auto found = std::ranges::find(mProperties_, name, &Property::name);
    return found == mProperties_.end() ? nullptr : &*found;
}

// The reference lasts only until the next entry is added, as the vector may then move its entries.
MaterialProperties::Property& MaterialProperties::FindOrAdd(std::string_view name) {
    const auto found = std::ranges::find(mProperties_, name, &Property::name);
    return found == mProperties_.end() ? mProperties_.emplace_back(Property{std::string(name)}) : *found;
}

}  // namespace engine
