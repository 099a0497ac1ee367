#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/RichText.h"

namespace engine {

/// A text turned into glyphs, but not yet broken into lines. Lengths are in ems, so one shaping serves every size.
class ShapedText {
public:
    static constexpr char32_t kSoftHyphen = 0x00AD;

    struct Glyph {
        GlyphId id;
        /// From the left edge of its character, on the baseline.
        Vec2 offset;
    };

    /// Of characters that merge, as in a ligature or under an accent, the first has all glyphs and the whole advance.
    struct Character {
        char32_t code = 0;
        CharacterStyle style;
        float advance = 0.f;
        uint32_t firstGlyph = 0;
        uint32_t glyphCount = 0;
        bool startsCluster = true;
        /// Whether a wrapped line may end just before it.
        bool breaksBefore = false;
        /// The depth of bidirectional embedding.
        int8_t level = 0;
        /// A soft hyphen, which a translation puts where a long word may be broken, takes no room; at the end of a
        /// line that breaks there it shows as a hyphen of this advance.
        float hyphenAdvance = 0.f;

        bool IsRightToLeft() const { return level % 2 != 0; }
        bool IsSoftHyphen() const { return code == kSoftHyphen; }
    };

    ShapedText() = default;
    /// Each paragraph takes its direction from its first letter, except that in a language read from right to left
    /// (`FontLibrary::Language`) a paragraph holding any letter of such a script runs from the right. Where lines may
    /// break follows the language of the fonts too.
    ShapedText(const RichText& text, bool bold);
    /// The same through the shaper, even where a text of digits alone would be put together from single digits.
    static ShapedText ThroughShaper(const RichText& text, bool bold);

    const std::vector<Character>& Characters() const { return mCharacters_; }
    std::span<const Glyph> GlyphsOf(const Character& character) const {
        return std::span(mGlyphs_).subspan(character.firstGlyph, character.glyphCount);
    }
    /// Whether the paragraph that holds the character runs from right to left.
    bool RunsRightToLeft(size_t index) const;
    /// The characters from `begin` up to `end`, which are one line, from left to right.
    std::vector<size_t> VisualOrder(size_t begin, size_t end) const;

private:
    friend class DigitShapes;

    /// The characters, not yet shaped.
    explicit ShapedText(const RichText& text);
    void ShapeWhole(bool bold);
    void FindBreaks(std::u32string_view text);
    void FindLevels(std::u32string_view text, size_t begin, size_t end);
    void ShapeParagraph(std::u32string_view text, size_t begin, size_t end, bool bold);
    void ShapeRun(std::u32string_view text, size_t begin, size_t end, const Font& font);

    std::vector<Character> mCharacters_;
    std::vector<Glyph> mGlyphs_;
};

}  // namespace engine
