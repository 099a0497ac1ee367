#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// Text is UTF-8 everywhere, and nothing here depends on the locale.
namespace engine {

/// A text that does not have the form that its reader needs.
class FormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// The number that the whole text spells, blanks around it aside. For int32_t, int64_t, their unsigned forms, float
/// and double.
template <class Number>
std::optional<Number> TryParse(std::string_view text);

[[noreturn]] void ThrowNotANumber(std::string_view text);

template <class Number>
Number Parse(std::string_view text) {
    if (const auto number = TryParse<Number>(text)) return *number;
    ThrowNotANumber(text);
}

/// "true" or "false" in any case.
std::optional<bool> TryParseBool(std::string_view text);
/// Numbers apart by blanks or commas; throws FormatError.
std::vector<float> ParseFloats(std::string_view text);

std::string_view Trim(std::string_view text);
/// Keeps empty pieces: an empty text is one piece.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
inline std::vector<std::string> Split(std::string_view text, char separator) {
    return Split(text, std::string_view(&separator, 1));
}
/// The non-empty pieces between any of the separators.
std::vector<std::string> SplitWords(std::string_view text, std::string_view separators = " ,\t\r\n");
std::string Join(std::span<const std::string> pieces, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}
/// These two change ASCII letters only.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

/// Malformed input becomes U+FFFD in all of these.
std::u16string ToUtf16(std::string_view text);
std::u32string ToUtf32(std::string_view text);
std::string ToUtf8(std::u16string_view text);
std::string ToUtf8(std::u32string_view text);
/// The length by which servers and stored files count: UTF-16 units.
int Utf16Length(std::string_view text);

}  // namespace engine
