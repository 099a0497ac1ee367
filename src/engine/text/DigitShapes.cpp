/*
 * Sets texts made only of digits by copying glyphs from a row of all ten that was shaped once.
 * Compose checks the text, gets the row for its weight from DigitsOf and fills in each character.
 * DigitsOf keeps a row per weight and accepts a new one only if PairsAgree finds that neighbours
 * leave each digit's shape alone.
 */
#include "engine/text/DigitShapes.h"

#include "engine/core/base/Strings.h"
#include "engine/text/FontLibrary.h"

namespace engine {
namespace {

constexpr std::u32string_view kDigits = U"0123456789";

bool IsDigit(char32_t code) {
    return code >= U'0' && code <= U'9';
}

ShapedText ThroughShaper(std::u32string_view characters, bool bold) {
    return ShapedText::ThroughShaper(RichText::Plain(ToUtf8(characters)), bold);
}

bool SameCharacter(const ShapedText& one, size_t i, const ShapedText& other, size_t j) {
    const ShapedText::Character& a = one.Characters()[i];
    const ShapedText::Character& b = other.Characters()[j];
    // Equal glyph counts let the loop below index both lists.
    if (a.advance != b.advance || a.glyphCount != b.glyphCount || a.startsCluster != b.startsCluster ||
        a.level != b.level) {
        return false;
    }
    const auto glyphsA = one.GlyphsOf(a), glyphsB = other.GlyphsOf(b);
    for (size_t glyph = 0; glyph < glyphsA.size(); ++glyph) {
        if (glyphsA[glyph].id != glyphsB[glyph].id || glyphsA[glyph].offset != glyphsB[glyph].offset) return false;
    }
    return true;
}

/// Whether every pair of digits shapes as its two digits do in the row of all ten.
bool PairsAgree(const ShapedText& digits, bool bold) {
    for (const char32_t first : kDigits) {
        for (const char32_t second : kDigits) {
            const ShapedText pair = ThroughShaper(std::u32string{first, second}, bold);
            // For 47, character 0 is held against index 4 of the row and character 1 against index
            // 7. Kerning within a pair would change an advance and so refuse the row.
            if (!SameCharacter(pair, 0, digits, first - U'0') || !SameCharacter(pair, 1, digits, second - U'0'))
                return false;
        }
    }
    return true;
}

}  // namespace

DigitShapes::DigitShapes() {
    // Made after the fonts, so that it ends first.
    Use<FontLibrary>();
}

bool DigitShapes::Compose(ShapedText& text, bool bold) {
    std::vector<ShapedText::Character>& characters = text.mCharacters_;
    if (characters.empty()) return false;
    const bool weight = bold || characters.front().style.bold;
    // Everything is checked before anything is written, so a refused text is left as it came.
    for (const ShapedText::Character& character : characters) {
        if (!IsDigit(character.code) || (bold || character.style.bold) != weight) return false;
    }
    const ShapedText* digits = DigitsOf(weight);
    if (!digits) return false;
    for (ShapedText::Character& character : characters) {
        const ShapedText::Character& alone = digits->Characters()[character.code - U'0'];
        character.advance = alone.advance;
        character.startsCluster = alone.startsCluster;
        character.level = alone.level;
        character.glyphCount = alone.glyphCount;
        // Taken before the glyphs are appended, so it is the index of the character's first one:
        // with one glyph each and an empty list, 205 gets 0, 1 and 2.
        character.firstGlyph = static_cast<uint32_t>(text.mGlyphs_.size());
        for (const ShapedText::Glyph& glyph : digits->GlyphsOf(alone)) text.mGlyphs_.push_back(glyph);
    }
    return true;
}

const ShapedText* DigitShapes::DigitsOf(bool bold) {
    // Another language may shape digits differently, so the rows of both weights are dropped and
    // tried again when needed.
    if (const std::string& language = Use<FontLibrary>().Language(); language != mLanguage_) {
        mLanguage_ = language;
        for (Weight& weight : mWeights_) weight = {};
    }
    Weight& weight = mWeights_[bold ? 1 : 0];
    // Marked even when the row is then refused, or each later request would shape the pairs again.
    if (!std::exchange(weight.tried, true)) {
        ShapedText digits = ThroughShaper(kDigits, bold);
        if (PairsAgree(digits, bold)) weight.digits = std::move(digits);
    }
    // Points into mWeights_, so it holds only until a later call finds the language changed.
    return weight.digits ? &*weight.digits : nullptr;
}

}  // namespace engine
