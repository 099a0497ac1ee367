#pragma once

#include <memory>

#include "framework/Prelude.h"

namespace engine {
class Material;
}

/// How a background's colours are graded. The defaults leave them as they are.
struct ModifyValue {
    float Temperature = 5000.f;
    float Tint = 0.f;
    float Hue = 0.f;
    float Saturation = 1.f;
    float Contrast = 1.f;
    Color MaskColor = kWhite;
};

/// Fades the grading of a background's material. There is one fade for all, and each of these advances it.
class BackgroundColorAnimator final : public Component {
public:
    static constexpr ModifyValue StandardValue{};

    /// From where the last fade was heading.
    static void SetValueOfAnimation(const ModifyValue& to, float seconds);
    static void SetValueOfAnimation(const ModifyValue& from, const ModifyValue& to, float seconds);

    std::shared_ptr<Material> _material;

private:
    void Update() override;
    void Write(const ModifyValue& value);
};
