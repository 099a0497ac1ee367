/*
 * Fills the items of a pattern with arguments written in a given style. FormatList finds the
 * braces, FillItem picks the argument and pads it, and ToText chooses the writer for its type.
 * Styled numbers pass through Decimal, which rounds digits, and NumberStyle, which lays them out;
 * unstyled and hexadecimal ones go straight to text. Particles are fitted last, over the whole
 * text, because they stand in the pattern while the word that decides them comes from an argument.
 */
#include "engine/core/base/Format.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/base/KoreanParticles.h"
#include "engine/core/base/Strings.h"

namespace engine {
namespace {

// A float is widened to double before it is written; 7 digits keep 0.1f at "0.1" and hide the
// binary remainder that further digits would show.
constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

/// A number as decimal digits, so that rounding works on what a reader sees rather than on the binary value.
struct Decimal {
    bool negative = false;
    std::string digits;
    /// How many of the digits stand before the point; may be negative or beyond their count.
    int point = 0;

    static Decimal OfReal(double value, int significant) {
        // Scientific notation gives the digits and the exponent apart: 1234.5 with 7 digits is
        // "1.234500e+03", which becomes the digits "1234500" with the point after 4.
        const std::string text = fmt::format("{:.{}e}", std::abs(value), significant - 1);
        const size_t e = text.find('e');
        return {value < 0, text[0] + text.substr(2, e - 2), Parse<int>(text.substr(e + 1)) + 1};
    }
    static Decimal OfWhole(std::string text) {
        const bool negative = text.starts_with('-');
        if (negative) text.erase(0, 1);
        return {negative, text, static_cast<int>(text.size())};
    }

    // Positions outside the stored digits read as zeros, so callers may ask on either side of the
    // number.
    char DigitAt(int index) const { return index >= 0 && index < std::ssize(digits) ? digits[index] : '0'; }

    // Rounds halves away from zero, going by the first dropped digit alone: 2.5 becomes 3 and -2.5
    // becomes -3.
    void Round(int decimals) {
        const int kept = point + decimals;
        // Must be read before the resize below cuts this digit off.
        const bool up = DigitAt(kept) >= '5';
        digits.resize(std::max(kept, 0), '0');
        if (up) {
            const size_t last = digits.find_last_not_of('9');
            // When all digits are 9, or none are kept, last is npos and last + 1 wraps to 0, so
            // the fill covers the whole string.
            std::fill(digits.begin() + static_cast<int>(last + 1), digits.end(), '0');
            if (last != std::string::npos) {
                ++digits[last];
            } else {
                // The carry adds a digit in front: 9.96 to one decimal keeps "99", turns it into
                // "00" and then "100" with the point after 2, which is 10.0.
                digits.insert(0, "1");
                ++point;
            }
        }
        // A number rounded to nothing loses its sign, so -0.004 with two decimals is "0.00".
        if (digits.find_first_not_of('0') == std::string::npos) negative = false;
    }
};

// The layout that both kinds of style come down to. minDecimals never exceeds maxDecimals, so
// Write only ever trims zeros down to it.
struct NumberStyle {
    int minWholeDigits = 1;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouped = false;
    std::string prefix;
    std::string suffix;

    static NumberStyle Parse(std::string_view style) {
        // The style must not be empty, or substr would throw; both callers deal with that case
        // first. A letter with a count from 0 to 255, or alone, is a standard style, and the rest
        // is read as a picture.
        const std::optional<int> count = style.size() == 1 ? std::nullopt : TryParse<uint8_t>(style.substr(1));
        if (style.size() == 1 || count) {
            const int decimals = count.value_or(2);
            const char kind = ToUpper(style)[0];
            // The count means whole digits here, not decimals: "D5" writes 42 as "00042".
            if (kind == 'D') return {count.value_or(1)};
            if (kind == 'F') return {1, decimals, decimals};
            if (kind == 'N') return {1, decimals, decimals, true};
            if (kind == 'P') return {1, decimals, decimals, true, "", "%"};
        }
        return ParsePicture(style);
    }

    static NumberStyle ParsePicture(std::string_view style) {
        const size_t first = style.find_first_of("0#.");
        const size_t last = style.find_last_of("0#");
        if (last == std::string_view::npos) throw FormatError('"' + std::string(style) + "\" is no number style");
        // The picture runs from the first placeholder to the last, and the text around it becomes
        // prefix and suffix. "#,##0.0#" asks for one whole digit, one to two decimals and
        // grouping, so 1234.5 gives "1,234.5".
        const std::string_view picture = style.substr(first, last - first + 1);
        const std::string_view whole = picture.substr(0, picture.find('.'));
        // Without a point the whole part is the entire picture, and the minimum keeps substr in
        // range.
        const std::string_view fraction = picture.substr(std::min(whole.size() + 1, picture.size()));
        return {static_cast<int>(std::ranges::count(whole, '0')),
                static_cast<int>(fraction.rfind('0') + 1),
                static_cast<int>(fraction.size()),
                Contains(whole, ","),
                std::string(style.substr(0, first)),
                std::string(style.substr(last + 1))};
    }

    std::string Write(Decimal number) const {
        // Comes before rounding, so that decimals count on the percentage: 0.256 with "0%" becomes
        // 25.6 and then "26%".
        if (Contains(prefix + suffix, "%")) number.point += 2;
        number.Round(maxDecimals);

        std::string whole, fraction;
        for (int i = 0; i < number.point; ++i) whole += number.DigitAt(i);
        // If there is nothing but zeros this erases them all, and the next line puts back as many
        // as the style demands; "#.##" demands none.
        whole.erase(0, whole.find_first_not_of('0'));
        whole.insert(0, std::max<ptrdiff_t>(minWholeDigits - std::ssize(whole), 0), '0');
        // Working from the right keeps the remaining positions valid: 1234567 gets a comma at 4
        // and then at 1.
        for (ptrdiff_t at = std::ssize(whole) - 3; grouped && at > 0; at -= 3) whole.insert(at, ",");

        for (int i = 0; i < maxDecimals; ++i) fraction += number.DigitAt(number.point + i);
        fraction.resize(std::max<size_t>(fraction.find_last_not_of('0') + 1, minDecimals));
        return (number.negative ? "-" : "") + prefix + whole + (fraction.empty() ? "" : ".") + fraction + suffix;
    }
};

std::string RealToText(double value, int significant, std::string_view style) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // The comparison turns negative zero into plain zero, which would otherwise print a minus
    // sign.
    if (style.empty()) return fmt::format("{:.{}G}", value == 0 ? 0.0 : value, significant);
    return NumberStyle::Parse(style).Write(Decimal::OfReal(value, significant));
}

template <class Whole>
std::string WholeToText(Whole value, std::string_view style) {
    if (style.empty()) return std::to_string(value);
    if (style[0] == 'X' || style[0] == 'x') {
        // A missing or unreadable count means a width of 1; "X4" writes 255 as "00FF". A negative
        // number keeps a minus sign before its magnitude.
        const std::string hex = fmt::format("{:0{}x}", value, TryParse<uint8_t>(style.substr(1)).value_or(1));
        return style[0] == 'X' ? ToUpper(hex) : hex;
    }
    // Goes through decimal text, not a double, so that large 64-bit numbers keep all their digits.
    return NumberStyle::Parse(style).Write(Decimal::OfWhole(std::to_string(value)));
}

/// `item` is what stands between the braces: "index[,width][:style]".
std::string FillItem(std::string_view item, std::span<const FormatArgument> arguments) {
    // Only the first colon divides, so a style may contain more of them. In "0,8:F1" the head is
    // "0,8" and the style "F1".
    const std::string_view head = item.substr(0, item.find(':'));
    const std::string_view style = item.substr(std::min(head.size() + 1, item.size()));
    const size_t comma = head.find(',');
    const uint32_t index = Parse<uint32_t>(head.substr(0, comma));
    if (index >= arguments.size())
        throw FormatError(fmt::format("a pattern asks for argument {}, which is missing", index));

    const std::string text = arguments[index].ToText(style);
    if (comma == std::string_view::npos) return text;
    // Reading 16 bits bounds the padding that a pattern can demand.
    const int width = Parse<int16_t>(head.substr(comma + 1));
    // Measured by Utf16Length, not in bytes, as a Korean syllable takes three bytes in UTF-8. A
    // text longer than the width stays uncut.
    const std::string padding(std::max(std::abs(width) - Utf16Length(text), 0), ' ');
    return width < 0 ? text + padding : padding + text;
}

}  // namespace

std::string FormatArgument::ToText(std::string_view style) const {
    if (const auto* whole = std::get_if<int64_t>(&mValue_)) return WholeToText(*whole, style);
    if (const auto* whole = std::get_if<uint64_t>(&mValue_)) return WholeToText(*whole, style);
    if (const auto* real = std::get_if<float>(&mValue_)) return RealToText(*real, kFloatDigits, style);
    if (const auto* real = std::get_if<double>(&mValue_)) return RealToText(*real, kDoubleDigits, style);
    // Text ignores the style. The argument holds only a view, so the characters must outlive it.
    return std::string(std::get<std::string_view>(mValue_));
}

std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments) {
    std::string text;
    for (size_t at = 0; at < pattern.size(); ++at) {
        const char c = pattern[at];
        if (c != '{' && c != '}') {
            text += c;
        } else if (at + 1 < pattern.size() && pattern[at + 1] == c) {
            // A doubled brace stands for one, and the increment skips its twin.
            text += pattern[++at];
        } else {
            // An item ends at the first closing brace, so a style cannot contain one.
            const size_t close = pattern.find('}', at);
            if (c == '}' || close == std::string_view::npos) {
                throw FormatError(fmt::format("the braces of \"{}\" do not pair up", pattern));
            }
            text += FillItem(pattern.substr(at + 1, close - at - 1), arguments);
            at = close;
        }
    }
    // A Korean text writes both forms of a particle after a figure or a name; the filled word decides.
    return FitKoreanParticles(text);
}

}  // namespace engine
