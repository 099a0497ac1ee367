/*
 * Turns numbers into short text, reads floats back from text and hashes text by its UTF-16 units.
 * The two writers work apart: one scales by powers of 1000, the other splits off five decimals by
 * integer arithmetic. Nothing here keeps state between calls.
 */
#include "framework/math/MathExtensions.h"

#include <array>
#include <cmath>
#include <limits>

#include "framework/Prelude.h"

namespace {

constexpr std::array<std::string_view, 7> _shortNumberOrders{"", "k", "M", "G", "T", "P", "E"};
/// 1 / ln 1000 in single precision, which is a little less than the true value.
constexpr float _invLog1K = 0.14476482570171356f;
constexpr uint32_t kFastFractionScale = 100000;
constexpr int32_t kHashSeed = 173;
constexpr int32_t kHashFactor = 37;

int ThousandsOrder(int64_t number) {
    // The logarithm of 0 is not finite, and the lowest int64 has no positive counterpart for abs,
    // so both stay unscaled.
    if (number == 0 || number == std::numeric_limits<int64_t>::min()) return 0;
    const int order = FloorToInt(std::log(static_cast<double>(std::abs(number))) * _invLog1K);
    return std::min<int>(order, _shortNumberOrders.size() - 1);
}

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

// Clamps before the cast, which is undefined for a float outside the target's range. NaN fails the
// comparison and gives 0.
uint32_t WholePart(float magnitude) {
    constexpr uint32_t kLargest = std::numeric_limits<uint32_t>::max();
    return magnitude > 0.f ? static_cast<uint32_t>(std::min<double>(magnitude, kLargest)) : 0;
}

}  // namespace

std::string MathExtensions::ToStringWithSuffix(int64_t number, int digitsAfterPoint) {
    const int order = ThousandsOrder(number);
    const std::string picture = digitsAfterPoint > 0 ? "0." + std::string(digitsAfterPoint, '#') : "0";
    return ToText(static_cast<double>(number) / std::pow(1000.0, order), picture).append(_shortNumberOrders[order]);
}

std::string MathExtensions::ToStringFast(float number) {
    const float magnitude = std::abs(number);
    uint64_t whole = WholePart(magnitude);
    const float scaled = (magnitude - std::trunc(magnitude)) * kFastFractionScale;
    uint32_t fraction = WholePart(scaled);
    const float rest = scaled - static_cast<float>(fraction);
    // Ties go to the even neighbor, except that 0 goes up: 2.5 stays 2, 3.5 becomes 4 and 0.5
    // becomes 1.
    if (rest > 0.5f || (rest == 0.5f && (fraction == 0 || fraction % 2 == 1))) ++fraction;
    // Rounding can fill the whole fraction: 1.999999 scales to about 99999.9, rounds to 100000 and
    // carries, giving "2".
    if (fraction == kFastFractionScale) {
        fraction = 0;
        ++whole;
    }

    std::string text = fmt::format("{}{}", number < 0.f ? "-" : "", whole);
    if (fraction == 0) return text;
    text += fmt::format(".{:05}", fraction);
    // The fraction is not 0 here, so trimming stops behind the point: 2.05 is "2.05000" and then
    // "2.05".
    return text.erase(text.find_last_not_of('0') + 1);
}

float MathExtensions::ToFloat(std::string_view text) {
    // Without a point this is the full size, which leaves the second part empty.
    const size_t point = std::min(text.find('.'), text.size());
    return Parse<float>(ReplaceAll(text.substr(0, point), ",", "").append(text.substr(point)));
}

float MathExtensions::ToFloatUnchecked(std::string_view text) {
    const size_t point = std::min(text.find('.'), text.size());
    float value = 0.f;
    for (const char character : text.substr(0, point)) {
        if (IsDigit(character)) value = value * 10.f + static_cast<float>(character - '0');
    }
    float weight = 0.1f;
    // The span starts with the point itself, skipped like other non-digits. So is a second point:
    // "1.2.3" reads as about 1.23.
    for (const char character : text.substr(point)) {
        if (!IsDigit(character)) continue;
        value += static_cast<float>(character - '0') * weight;
        weight *= 0.1f;
    }
    // A minus sign anywhere before the point counts. When there is none, find gives npos, which is
    // never below the point.
    return text.find('-') < point ? -value : value;
}

int32_t MathExtensions::GetStableHashCode(std::string_view text) {
    return GetStableHashCode(text, 0, Utf16Length(text));
}

int32_t MathExtensions::GetStableHashCode(std::string_view text, int offset, int length) {
    const std::u16string units = ToUtf16(text);
    const int size = static_cast<int>(units.size());
    // Subtracting keeps the test from overflowing, as offset + length could.
    if (offset < 0 || length < 0 || offset >= size || length > size - offset) {
        throw std::invalid_argument("the span to hash is not inside the text");
    }
    if (length == 0) return 0;
    int32_t hash = kHashSeed;
    // For "a" this gives 173 * 37 + 97 = 6498.
    for (const char16_t unit : std::u16string_view(units).substr(offset, length)) hash = hash * kHashFactor + unit;
    return hash;
}
