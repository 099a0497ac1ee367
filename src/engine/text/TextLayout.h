#pragma once

#include <vector>

#include "engine/text/ShapedText.h"
#include "engine/text/TextStyle.h"

namespace engine {

/// A text set into a box: where each character stands. It needs no window. A box without width or height does not
/// limit the text that way; the text is then aligned on the box's edge.
struct TextLayout {
    struct Character {
        /// Its left edge, on the baseline.
        Vec2 origin{0.f};
        float advance = 0.f;
        float size = 0.f;
        /// A soft hyphen where its line does not break, which is not drawn.
        bool hidden = false;
    };

    struct Line {
        /// Its characters, with the spaces or the line feed at its end.
        size_t begin = 0;
        size_t end = 0;
        Rect bounds;
    };

    /// One for each character of the shaped text, up to the last line that is shown.
    std::vector<Character> characters;
    /// Never empty.
    std::vector<Line> lines;
    /// The size that best fit chose, or else the style's.
    float fontSize = 0.f;
    /// Whether the whole text needs more room than the box has.
    bool overflows = false;
    /// Whether a word too long for its line, even at the smallest size, was cut between two of its letters. Best fit
    /// goes below its smallest size, to three quarters of it, before it cuts a word or lets a line run out of its box.
    bool cutsAWord = false;

    static TextLayout Set(const ShapedText& text, const TextStyle& style, const Rect& box);
    /// The room that the text takes at the style's full size; with no width, only line feeds end its lines.
    static Vec2 Measure(const ShapedText& text, const TextStyle& style, float width = 0.f);

    /// The upright line, of no width, on which a caret stands before the character; beyond the last, after that one.
    Rect CaretAt(const ShapedText& text, size_t index) const;
    /// The caret position that lies nearest to a point.
    size_t CaretNear(const ShapedText& text, Vec2 point) const;
};

}  // namespace engine
