#include "engine/text/LineBreaks.h"

#include <string_view>

namespace engine {
namespace {

// Closing marks, small kana, iteration and length marks, and their half-width forms.
constexpr std::u32string_view kNeverFirst =
    U"!%),.:;?]}’”…‼⁇⁈⁉、。々〉》」』】〕〗〙〜〟〻゠・ー"
    U"ぁぃぅぇぉっゃゅょゎゕゖゝゞァィゥェォッャュョヮヵヶヽヾㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
    U"！％），．：；？］｝～｡｣､･ｧｨｩｪｫｬｭｮｯｰ";
constexpr std::u32string_view kNeverLast = U"$([{‘“〈《「『【〔〖〘〝（［｛｢￥＄";
constexpr char32_t kEmQuad = 0x2001;

bool IsAmong(std::u32string_view set, char32_t character) {
    return set.find(character) != set.npos;
}

bool IsDigit(char32_t character) {
    return character >= U'0' && character <= U'9';
}

}  // namespace

// Korean has spaces, and wraps by words. An em quad keeps the room for an inline picture.
bool StandsAlone(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF9F) ||
           (c >= 0x20000 && c <= 0x3FFFF) || c == kEmQuad;
}

bool NeverBeginsALine(char32_t character) {
    return IsAmong(kNeverFirst, character);
}

bool IsBreakingSpace(char32_t character) {
    return IsAmong(U" \t\r\u200B\u3000", character);
}

bool CanCutBetween(char32_t before, char32_t after) {
    return !NeverBeginsALine(after) && !IsAmong(kNeverLast, before);
}

std::string WithNoBreakSpaces(std::string_view text) {
    std::string held;
    held.reserve(text.size() + 8);
    for (const char c : text) {
        if (c == ' ')
            held += "\u00A0";
        else
            held += c;
    }
    return held;
}

bool CanBreakBetween(char32_t before, char32_t after, char32_t beforeThat) {
    if (before == kNoBreakSpace || after == kNoBreakSpace) return false;
    if (IsBreakingSpace(after) || !CanCutBetween(before, after)) return false;
    if (before == U'-') return !IsDigit(after) || !(IsBreakingSpace(beforeThat) || beforeThat == U'\n');
    return IsBreakingSpace(before) || StandsAlone(before) || StandsAlone(after);
}

}  // namespace engine
