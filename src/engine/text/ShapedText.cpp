#include "engine/text/ShapedText.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <string_view>
#include <utility>

#include "engine/text/DigitShapes.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/LineBreaks.h"

namespace engine {
namespace {

hb_script_t ScriptOf(char32_t character) {
    return hb_unicode_script(hb_unicode_funcs_get_default(), character);
}

bool IsDigit(char32_t character) {
    return character >= U'0' && character <= U'9';
}

/// What joins two figures into one, as a range ("2-3", "4–10") or a score ("3:2").
bool JoinsFigures(char32_t character) {
    return std::u32string_view(U"-‐‑‒–—~/:.,").find(character) != std::u32string_view::npos;
}

/// A mark written before a figure that belongs to it, as a price's currency or a tolerance: "$5.00", "±2". A plus or
/// minus is left out: among Arabic letters it stands first from the right, where an Arabic writer puts it.
bool LeadsFigure(char32_t character) {
    return std::u32string_view(U"±$€£¥").find(character) != std::u32string_view::npos;
}

/// The mark of a count, "x300" or "×300", where no letter stands before it: the count reads as one token from the left
/// in every language, its mark first.
bool MarksCount(std::u32string_view text, size_t index) {
    const char32_t mark = text[index];
    if (mark != U'x' && mark != U'×') return false;
    if (index == 0) return true;
    const hb_unicode_general_category_t before =
        hb_unicode_general_category(hb_unicode_funcs_get_default(), text[index - 1]);
    return before < HB_UNICODE_GENERAL_CATEGORY_LOWERCASE_LETTER ||
           before > HB_UNICODE_GENERAL_CATEGORY_UPPERCASE_LETTER;
}

/// A sign written after a figure: "20%".
bool FollowsFigure(char32_t character) {
    return std::u32string_view(U"%‰٪").find(character) != std::u32string_view::npos;
}

/// The letter of a large number's short form, "198K", "1.2M": a part of the figure, not a Latin word after it.
bool EndsShortFigure(std::u32string_view text, size_t index) {
    if (index == 0 || std::u32string_view(U"KMBT").find(text[index]) == std::u32string_view::npos) return false;
    if (!IsDigit(text[index - 1])) return false;
    if (index + 1 == text.size()) return true;
    const hb_unicode_general_category_t after =
        hb_unicode_general_category(hb_unicode_funcs_get_default(), text[index + 1]);
    return after < HB_UNICODE_GENERAL_CATEGORY_LOWERCASE_LETTER || after > HB_UNICODE_GENERAL_CATEGORY_UPPERCASE_LETTER;
}

/// Whether the game's language, as a tag that the fonts are told, reads from right to left.
bool IsRightToLeftLanguage(std::string_view tag) {
    const std::string_view primary = tag.substr(0, tag.find_first_of("-_"));
    return primary == "ar" || primary == "he" || primary == "fa" || primary == "ur";
}

bool IsOwnScript(hb_script_t script) {
    return script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED;
}

/// A stretch that the shaper can take in one piece.
struct Run {
    size_t begin = 0;
    const Font* font = nullptr;
    hb_script_t script = HB_SCRIPT_COMMON;
};

}  // namespace

ShapedText::ShapedText(const RichText& text) {
    for (size_t i = 0; i < text.characters.size(); ++i) mCharacters_.push_back({text.characters[i], text.styles[i]});
}

ShapedText::ShapedText(const RichText& text, bool bold) : ShapedText(text) {
    if (!Use<DigitShapes>().Compose(*this, bold)) ShapeWhole(bold);
    Use<FontLibrary>().CountShaped();
}

ShapedText ShapedText::ThroughShaper(const RichText& text, bool bold) {
    ShapedText shaped(text);
    shaped.ShapeWhole(bold);
    return shaped;
}

void ShapedText::ShapeWhole(bool bold) {
    std::u32string characters;
    for (const Character& character : mCharacters_) {
        // No font has pictures for control characters.
        const char32_t code = character.code;
        characters += code < U' ' && code != U'\n' ? (code == U'\t' ? U' ' : U'\u200B') : code;
    }
    // A soft hyphen is shaped as the hyphen that it shows where a line breaks at it, and takes no room elsewhere;
    // the line breaker sees it as it is.
    std::u32string shaped = characters;
    std::ranges::replace(shaped, kSoftHyphen, U'-');
    for (size_t begin = 0; begin < shaped.size();) {
        const size_t end = std::min(shaped.find(U'\n', begin), shaped.size());
        if (end > begin) {
            FindLevels(shaped, begin, end);
            ShapeParagraph(shaped, begin, end, bold);
        }
        begin = end + 1;
    }
    for (Character& character : mCharacters_) {
        if (character.IsSoftHyphen()) character.hyphenAdvance = std::exchange(character.advance, 0.f);
    }
    FindBreaks(characters);
}

void ShapedText::FindBreaks(std::u32string_view text) {
    const std::vector<bool> breaks = BreaksBefore(text, Use<FontLibrary>().Language());
    for (size_t i = 0; i < breaks.size(); ++i) mCharacters_[i].breaksBefore = breaks[i];
}

void ShapedText::FindLevels(std::u32string_view text, size_t begin, size_t end) {
    const std::vector<FriBidiChar> codes(text.begin() + begin, text.begin() + end);
    const int length = static_cast<int>(codes.size());
    std::vector<FriBidiCharType> types(length);
    std::vector<FriBidiBracketType> brackets(length);
    std::vector<FriBidiLevel> levels(length);
    FriBidiParType direction = FRIBIDI_PAR_ON;
    fribidi_get_bidi_types(codes.data(), length, types.data());
    // The letter of a short figure counts as one of its digits. As a Latin letter it would pull a figure after it into
    // its own run from the left, so that among Arabic letters "198K +6,000" read from the right as 6,000 and then 198K.
    for (int i = 0; i < length; ++i)
        if (EndsShortFigure(std::u32string_view(text.data() + begin, length), i)) types[i] = FRIBIDI_TYPE_EN;
    // A line of the game's own in a language read from the right runs from the right even where it starts with a
    // Latin name or a figure; a line with no letter of that script, all Latin or figures, reads as itself.
    const bool holdsRightToLeftLetters = std::any_of(types.begin(), types.end(), [](FriBidiCharType type) {
        return type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL;
    });
    if (holdsRightToLeftLetters && IsRightToLeftLanguage(Use<FontLibrary>().Language())) direction = FRIBIDI_PAR_RTL;
    fribidi_get_bracket_types(codes.data(), length, types.data(), brackets.data());
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data())) return;
    // Among Arabic letters the figures of a range would stand apart, each read from the left, with the dash between
    // them read from the right, so that "2-3" showed as "3-2": the range reads as one figure.
    for (int i = 1; i + 1 < length; ++i) {
        const bool isBetweenFigures = JoinsFigures(codes[i]) && IsDigit(codes[i - 1]) && IsDigit(codes[i + 1]);
        const FriBidiLevel figures = levels[i - 1];
        if (isBetweenFigures && levels[i + 1] == figures && figures > levels[i] && figures % 2 == 0)
            levels[i] = figures;
    }
    // Among Arabic letters a currency would take the line's direction and stand on the figure's other side, "$5.00"
    // read "5.00$": a figure with its marks reads as one token, in its usual order. A gain's or a loss's sign keeps
    // the line's direction, so that a reader from the right meets it before the figure, as in "+14". A count keeps
    // its mark before it, "x300", as the count of an item reads in every language.
    for (int i = 0; i + 1 < length; ++i) {
        const bool marks = LeadsFigure(codes[i]) || MarksCount(std::u32string_view(text.data() + begin, length), i);
        const bool leads = marks && IsDigit(codes[i + 1]) && (i == 0 || !IsDigit(codes[i - 1]));
        if (leads && levels[i + 1] % 2 == 0 && levels[i + 1] > levels[i]) levels[i] = levels[i + 1];
    }
    for (int i = 1; i < length; ++i) {
        const bool follows = FollowsFigure(codes[i]) && IsDigit(codes[i - 1]);
        if (follows && levels[i - 1] % 2 == 0 && levels[i - 1] > levels[i]) levels[i] = levels[i - 1];
    }
    for (int i = 0; i < length; ++i) mCharacters_[begin + i].level = levels[i];
}

void ShapedText::ShapeParagraph(std::u32string_view text, size_t begin, size_t end, bool bold) {
    FontLibrary& fonts = Use<FontLibrary>();
    Run run{begin};
    for (size_t i = begin; i < end; ++i) {
        const hb_script_t script = ScriptOf(text[i]);
        const bool isMark = script == HB_SCRIPT_INHERITED && run.font;
        const Font* font = isMark ? run.font : &fonts.FontFor(text[i], bold || mCharacters_[i].style.bold);
        const bool changesScript = IsOwnScript(script) && IsOwnScript(run.script) && script != run.script;
        if (run.font && (font != run.font || changesScript || mCharacters_[i].level != mCharacters_[i - 1].level)) {
            ShapeRun(text, run.begin, i, *run.font);
            run = {i};
        }
        run.font = font;
        if (IsOwnScript(script)) run.script = script;
    }
    ShapeRun(text, run.begin, end, *run.font);
}

void ShapedText::ShapeRun(std::u32string_view text, size_t begin, size_t end, const Font& font) {
    const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> owner(hb_buffer_create(), hb_buffer_destroy);
    hb_buffer_t* buffer = owner.get();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                        static_cast<unsigned>(begin), static_cast<int>(end - begin));
    hb_buffer_set_direction(buffer, mCharacters_[begin].IsRightToLeft() ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer, hb_language_from_string(Use<FontLibrary>().Language().c_str(), -1));
    hb_buffer_guess_segment_properties(buffer);
    // Without optional ligatures a caret can stand, and a colour can change, between any two Latin letters.
    const hb_feature_t noLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    hb_shape(font.Shaper(), buffer, &noLigatures, 1);

    unsigned count = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    for (size_t i = begin; i < end; ++i) mCharacters_[i].startsCluster = false;
    for (unsigned i = 0; i < count; ++i) {
        Character& character = mCharacters_[glyphs[i].cluster];
        if (character.glyphCount++ == 0) character.firstGlyph = static_cast<uint32_t>(mGlyphs_.size());
        character.startsCluster = true;
        const Vec2 offset = Vec2(positions[i].x_offset, positions[i].y_offset) * font.EmsPerUnit();
        mGlyphs_.push_back({{&font, glyphs[i].codepoint}, offset + Vec2(character.advance, 0.f)});
        character.advance += positions[i].x_advance * font.EmsPerUnit();
    }
}

bool ShapedText::RunsRightToLeft(size_t index) const {
    if (index >= mCharacters_.size() || mCharacters_[index].code == U'\n') return false;
    size_t begin = index, end = index;
    while (begin > 0 && mCharacters_[begin - 1].code != U'\n') --begin;
    while (end < mCharacters_.size() && mCharacters_[end].code != U'\n') ++end;
    // Every character of a paragraph lies at least as deep as the paragraph itself.
    int level = std::numeric_limits<int>::max();
    for (size_t i = begin; i < end; ++i) level = std::min<int>(level, mCharacters_[i].level);
    return level % 2 != 0;
}

std::vector<size_t> ShapedText::VisualOrder(size_t begin, size_t end) const {
    std::vector<size_t> order(end - begin);
    std::iota(order.begin(), order.end(), begin);
    int deepest = 0;
    for (const size_t i : order) deepest = std::max<int>(deepest, mCharacters_[i].level);
    // Each level turns round the stretches that lie at least that deep.
    for (int level = deepest; level > 0; --level) {
        const auto isInside = [&](size_t i) { return mCharacters_[i].level >= level; };
        for (auto stretchEnd = order.begin(); stretchEnd != order.end();) {
            const auto stretch = std::find_if(stretchEnd, order.end(), isInside);
            stretchEnd = std::find_if_not(stretch, order.end(), isInside);
            std::reverse(stretch, stretchEnd);
        }
    }
    return order;
}

}  // namespace engine
