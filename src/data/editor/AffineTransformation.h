#pragma once

#include "framework/Prelude.h"

/// From the pixels of the level tools' layout, where y points down, to world units.
class AffineTransformation {
public:
    static constexpr float HalfWidth = 1.2f;
    static constexpr float Height = 4.5f;
    static constexpr float HWRate = 32.f / 9.f;
    static constexpr Vec3 DeltaPosition{0.f};

    static Vec3 GetPointOfAffine(Vec3 point);
};
