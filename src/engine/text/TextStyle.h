#pragma once

#include "engine/core/base/Math.h"

namespace engine {

enum class TextAlign { eLeft, eCenter, eRight };
enum class VerticalAlign { eTop, eMiddle, eBottom };
/// What becomes of the lines that do not fit the box. The first line always stays.
enum class TextOverflow { eShow, eTruncate };

/// How a text is set into a box.
struct TextStyle {
    float size = 28.f;
    /// A factor on the distance between lines.
    float lineSpacing = 1.f;
    TextAlign align = TextAlign::eCenter;
    VerticalAlign verticalAlign = VerticalAlign::eMiddle;
    bool wrap = true;
    TextOverflow overflow = TextOverflow::eShow;
    /// Takes the largest whole size from `size` down to `minSize` at which the text fits with no word cut in two.
    bool bestFit = false;
    float minSize = 14.f;
    /// In a text of several lines, a paragraph that runs right to left and is aligned to the left aligns to the right
    /// instead, where its reader starts. Off for a label that a mirrored window moved to the left edge on purpose.
    bool rightToLeftAlignsRight = true;
    /// A paragraph that starts with a list mark and a space ("- ", "• ") goes on, where it wraps, under its text rather
    /// than under its mark, so that each item of a list reads as one.
    bool hangingIndent = false;

    bool operator==(const TextStyle&) const = default;
};

/// How a text is coloured. Lengths are in the units of its size.
struct TextPaint {
    Color color = kWhite;
    /// These tint each glyph from its top to its bottom.
    Color gradientTop = kWhite;
    Color gradientBottom = kWhite;
    float outlineWidth = 0.f;
    Color outlineColor = kBlack;
    /// Zero for no shadow.
    Vec2 shadowOffset{0.f};
    Color shadowColor = kBlack;
};

}  // namespace engine
