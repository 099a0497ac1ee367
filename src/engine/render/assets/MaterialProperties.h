#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/base/Math.h"

namespace engine {

class Texture;

/// Named values for a shader, held by a material or by one renderer. Each fills the uniform of its name, but for the
/// three below, which every material understands and which never split a draw call by their value.
class MaterialProperties {
public:
    /// These two take the place of the material's `color` and `texture`.
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kTexture = "_MainTex";
    /// Takes the place of its `flash`: 1 is none, and 3 is a strong one.
    static constexpr std::string_view kBrightness = "_RGBChangeRate";

    struct Property {
        std::string name;
        Vec4 value{0.f};
        std::shared_ptr<Texture> texture;

        bool operator==(const Property&) const = default;
    };

    /// "_Angle 90; _MaskColor #FF0000; _Shift 0.5 0 0 0; _Noise @Effects/Noise"; throws FormatError.
    static MaterialProperties Parse(std::string_view text);

    void SetFloat(std::string_view name, float value) { SetVector(name, Vec4(value, 0.f, 0.f, 0.f)); }
    void SetColor(std::string_view name, Color value) { SetVector(name, Vec4(value.r, value.g, value.b, value.a)); }
    void SetVector(std::string_view name, Vec4 value) { FindOrAdd(name).value = value; }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value) {
        FindOrAdd(name).texture = std::move(value);
    }
    void Clear() { mProperties_.clear(); }

    std::optional<float> GetFloat(std::string_view name) const;
    std::optional<Color> GetColor(std::string_view name) const;
    const Property* Find(std::string_view name) const;
    const std::vector<Property>& All() const { return mProperties_; }

    bool operator==(const MaterialProperties&) const = default;

private:
    Property& FindOrAdd(std::string_view name);

    std::vector<Property> mProperties_;
};

}  // namespace engine
