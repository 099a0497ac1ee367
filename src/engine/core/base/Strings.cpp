/*
 * Turns text into numbers, truth values, pieces and other encodings, by ASCII rules and UTF-8
 * alone. The parsers trim first and return nothing on a bad text, while ParseFloats throws at the
 * first bad word. Replacing is splitting and joining again. Conversions from UTF-8 repair the
 * bytes before they decode them, and both conversions to UTF-8 end in the one that takes whole
 * code points, where bad values are replaced.
 */
#include "engine/core/base/Strings.h"

#include <utf8cpp/utf8.h>

#include <algorithm>
#include <charconv>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Moves the 26 letters that start at first to the same places after newFirst. Bytes of multi-byte
// UTF-8 characters lie outside both letter ranges and stay as they are.
std::string ShiftLetters(std::string_view text, char first, char newFirst) {
    std::string shifted(text);
    for (char& c : shifted) {
        if (c >= first && c < first + 26) c = static_cast<char>(c - first + newFirst);
    }
    return shifted;
}

std::string Repaired(std::string_view text) {
    // The padding keeps a sequence that is cut off at the very end from throwing.
    const std::string padded = std::string(text) + ' ';
    std::string valid;
    utf8::replace_invalid(padded.begin(), padded.end(), std::back_inserter(valid));
    // Takes the padding off again; a blank is valid by itself, so it is still the last byte.
    valid.pop_back();
    return valid;
}

bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

}  // namespace

template <class Number>
std::optional<Number> TryParse(std::string_view text) {
    text = Trim(text);
    // from_chars takes no leading plus, so one is dropped here. "+5" gives 5, while "+-5" keeps
    // its plus and is refused.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // A number must fill the text and fit its type: "12px" stops early and "300" is out of range
    // for uint8_t, so both give nothing.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

// The template's body is in this file, so Parse and TryParse link only for the types listed here.
// A new type of number needs its own line.
template std::optional<uint8_t> TryParse(std::string_view);
template std::optional<int16_t> TryParse(std::string_view);
template std::optional<uint16_t> TryParse(std::string_view);
template std::optional<int32_t> TryParse(std::string_view);
template std::optional<uint32_t> TryParse(std::string_view);
template std::optional<int64_t> TryParse(std::string_view);
template std::optional<uint64_t> TryParse(std::string_view);
template std::optional<float> TryParse(std::string_view);
template std::optional<double> TryParse(std::string_view);

void ThrowNotANumber(std::string_view text) {
    throw FormatError('"' + std::string(text) + "\" is not a number of the right kind");
}

std::optional<bool> TryParseBool(std::string_view text) {
    const std::string word = ToLower(Trim(text));
    if (word == "true" || word == "false") return word == "true";
    return std::nullopt;
}

std::vector<float> ParseFloats(std::string_view text) {
    std::vector<float> numbers;
    for (const std::string& word : SplitWords(text)) numbers.push_back(Parse<float>(word));
    return numbers;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(kBlanks);
    // A blank text gives an empty view at its end, which still points into the caller's text.
    if (first == std::string_view::npos) return text.substr(text.size());
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // An empty separator would be found at 0 forever, so it leaves the text whole. "a;;b" cut at
    // ";" gives "a", "" and "b".
    for (size_t at = 0; !separator.empty() && (at = text.find(separator)) != std::string_view::npos;) {
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::vector<std::string> SplitWords(std::string_view text, std::string_view separators) {
    std::vector<std::string> words;
    for (size_t start = 0; (start = text.find_first_not_of(separators, start)) != std::string_view::npos;) {
        // After the last word find_first_of gives npos; the count is then far too long, and substr
        // cuts it at the end of the text.
        words.emplace_back(text.substr(start, text.find_first_of(separators, start) - start));
        start += words.back().size();
    }
    return words;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
    std::string joined;
    for (const std::string& piece : pieces) {
        // The first piece is told by its address, not its value, so equal or empty pieces still
        // get their separators.
        if (&piece != pieces.data()) joined += separator;
        joined += piece;
    }
    return joined;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // What is put in is not searched again, and an empty from leaves the text unchanged.
    return Join(Split(text, from), to);
}

std::string ToLower(std::string_view text) {
    return ShiftLetters(text, 'A', 'a');
}

std::string ToUpper(std::string_view text) {
    return ShiftLetters(text, 'a', 'A');
}

std::u16string ToUtf16(std::string_view text) {
    return utf8::utf8to16(Repaired(text));
}

std::u32string ToUtf32(std::string_view text) {
    return utf8::utf8to32(Repaired(text));
}

std::string ToUtf8(std::u16string_view text) {
    std::u32string points;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool isPair = (text[i] & 0xFC00) == 0xD800 && i + 1 < text.size() && (text[i + 1] & 0xFC00) == 0xDC00;
        // A pair carries ten bits in each half above 0x10000: D83D DE00 gives 0x10000 + 0xF600 =
        // 0x1F600. A lone half passes through as it is and is replaced by the overload for code
        // points.
        points += static_cast<char32_t>(isPair ? 0x10000 + ((text[i] & 0x3FF) << 10 | (text[i + 1] & 0x3FF)) : text[i]);
        if (isPair) ++i;
    }
    return ToUtf8(points);
}

std::string ToUtf8(std::u32string_view text) {
    std::string bytes;
    for (const char32_t c : text) utf8::append(IsSurrogate(c) || c > 0x10FFFF ? kReplacement : c, bytes);
    return bytes;
}

int Utf16Length(std::string_view text) {
    // A character above U+FFFF counts as two, and malformed bytes count as the replacements they
    // turn into.
    return static_cast<int>(ToUtf16(text).size());
}

}  // namespace engine
