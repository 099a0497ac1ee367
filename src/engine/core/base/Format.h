#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// One value to fill into a pattern. It only views a text, so it must not outlive the call.
class FormatArgument {
public:
    template <std::signed_integral T>
    FormatArgument(T value) : mValue_(int64_t{value}) {}
    template <std::unsigned_integral T>
    FormatArgument(T value) : mValue_(uint64_t{value}) {}
    FormatArgument(bool value) : mValue_(std::string_view(value ? "True" : "False")) {}
    FormatArgument(float value) : mValue_(value) {}
    FormatArgument(double value) : mValue_(value) {}
    FormatArgument(std::string_view value) : mValue_(value) {}
    FormatArgument(const std::string& value) : mValue_(std::string_view(value)) {}
    FormatArgument(const char* value) : mValue_(std::string_view(value)) {}
    FormatArgument(char) = delete;

    std::string ToText(std::string_view style) const;

private:
    std::variant<int64_t, uint64_t, float, double, std::string_view> mValue_;
};

std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments);

/// Fills the patterns that translated texts and labels hold: "{0}", "{1,5}", "{0:0.00}", with "{{" and "}}" for braces.
/// Throws FormatError for a broken pattern or a missing argument.
template <class... Arguments>
std::string Format(std::string_view pattern, const Arguments&... arguments) {
    const std::array<FormatArgument, sizeof...(Arguments)> list{FormatArgument(arguments)...};
    return FormatList(pattern, list);
}

/// A number in a style: "" (7 significant digits of a float, 15 of a double), "D2", "F1", "N0", "P0", "X2", or a
/// picture such as "00", "0.##", "#,##0" or "0.0%". Halves round away from zero.
inline std::string ToText(FormatArgument value, std::string_view style = {}) {
    return value.ToText(style);
}

}  // namespace engine
