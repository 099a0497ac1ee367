/*
 * Builds colors from another color or a packed integer, with the alpha passed apart as a float.
 */
#pragma once

#include "framework/Prelude.h"

class ColorExtension {
public:
    static constexpr Color GetNewColorWithDifferentAlpha(Color color, float alpha) { return color.WithAlpha(alpha); }
    /// From 0xRRGGBB.
    static constexpr Color GetNewColorWithIntValue(int32_t value, float alpha = 1.f) {
        // Bits above the low 24 are masked away, so 0xFF336699 and 0x336699 give the same color.
        return Color::FromBytes(value >> 16 & 0xFF, value >> 8 & 0xFF, value & 0xFF).WithAlpha(alpha);
    }
};
