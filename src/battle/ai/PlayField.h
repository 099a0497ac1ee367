#pragma once

#include "framework/Prelude.h"

/// Places in the visible play field as fractions: (0, 0) is its bottom left, and (1, 1) its top right. The camera is
/// tilted, so its width depends on the height.
class PlayField {
public:
    // Fractions outside 0 to 1 lie beyond the edges.
    static float XAt(Vec2 fractions);
    static float YAt(float fraction);
    static float FractionOfY(float y);
    /// Above and below the field, it measures by the width of the nearer end.
    static float FractionOfX(Vec2 position);
};
