/*
 * Cuts a field's text to a width budget in which characters count one or two. Check takes the text
 * from GetSplitName and writes it back to the field; the chosen rule only supplies a width
 * function, and SplitBy does the cutting. Text that already fits comes back unchanged, so running
 * Check again does no harm.
 */
#include "ui/widgets/input/CheckInputLength.h"

#include <utf8cpp/utf8.h>
#include <bitset>

#include "engine/core/data/Register.h"

namespace {

int AsciiWidth(char32_t c) {
    return c > 127 ? 2 : 1;
}

/// The game's text is UTF-8 throughout, so a character of one byte there is one of one byte here.
int Utf8Width(char32_t c) {
    return c < 0x80 ? 1 : 2;
}

// The rules differ between 128 and 255: é, code point 233, counts one here but two by the other
// widths.
int Utf16UnitWidth(char32_t c) {
    return c < 256 ? 1 : 2;
}

}  // namespace

void CheckInputLength::OnCreate() {
    // The field's own limit replaces the registered value whenever a field is set.
    if (input) CHARACTER_LIMIT = input->CharacterLimit();
}

void CheckInputLength::Check() {
    if (input) input->SetText(GetSplitName(m_SplitType));
}

std::string CheckInputLength::GetSplitName(SplitType type) const {
    if (!input) return {};
    std::u32string text = utf8::utf8to32(input->GetText());
    // Every character counts at least one, so nothing beyond the limit could be kept anyway; this
    // also bounds what the UTF8 rule logs.
    if (static_cast<int>(text.size()) > CHARACTER_LIMIT + 1) text.resize(CHARACTER_LIMIT + 1);
    switch (type) {
        case SplitType::ASCII:
            return SplitNameByASCII(text);
        case SplitType::GB:
            return SplitNameByGB(text);
        case SplitType::Unicode:
            return SplitNameByUnicode(text);
        case SplitType::UTF8:
            return SplitNameByUTF8(text);
        default:
            // A value outside the enum yields an empty text, and Check would then empty the field.
            return {};
    }
}

// Keeps the longest beginning that fits and stops at the first character that does not, even if a
// narrower one follows. With a limit of 10, three Latin letters and four Chinese characters add up
// to 3 + 2 + 2 + 2 = 9; the fourth would make 11, so it is dropped.
std::string CheckInputLength::SplitBy(std::u32string text, int (*width)(char32_t)) const {
    int sum = 0;
    size_t kept = 0;
    for (; kept < text.size(); ++kept) {
        if (sum + width(text[kept]) > CHARACTER_LIMIT) break;
        sum += width(text[kept]);
    }
    text.resize(kept);
    return utf8::utf32to8(text);
}

std::string CheckInputLength::SplitNameByASCII(const std::u32string& text) const {
    return SplitBy(text, &AsciiWidth);
}

std::string CheckInputLength::SplitNameByGB(const std::u32string& text) const {
    return SplitBy(text, &Utf8Width);
}

std::string CheckInputLength::SplitNameByUnicode(const std::u32string& text) const {
    return SplitBy(text, &Utf16UnitWidth);
}

// The logging does not affect the result. For each character it writes the whole text with that
// character's bits, then its byte count: a gives 01100001 and 1.
std::string CheckInputLength::SplitNameByUTF8(const std::u32string& text) const {
    const std::string whole = utf8::utf32to8(text);
    for (const char32_t c : text) {
        const std::string bytes = utf8::utf32to8(std::u32string(1, c));
        std::string bits;
        for (const char byte : bytes) bits += std::bitset<8>(static_cast<unsigned char>(byte)).to_string() + "  ";
        Log::Info("[{}]{}", whole, bits);
        Log::Info("字节数={}", bytes.size());
    }
    return SplitBy(text, &Utf8Width);
}

REGISTER_ENUM(CheckInputLength::SplitType, ASCII, GB, Unicode, UTF8);
REGISTER_CLASS(CheckInputLength, Component, input, CHARACTER_LIMIT, m_SplitType);
REGISTER_METHODS(CheckInputLength, Check);
