#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

/// Numbers to and from text, the same in every locale, and a hash that is the same in every run.
class MathExtensions {
public:
    /// Such as "1.5k" or "123.46M". An exact power of 1000 keeps the lower suffix: "1000", "1000k".
    static std::string ToStringWithSuffix(int64_t number, int digitsAfterPoint = 2);
    /// Up to five decimals.
    static std::string ToStringFast(float number);
    /// Commas may group the digits before the point. Throws FormatError.
    static float ToFloat(std::string_view text);
    /// Reads digits, minus signs and the first point, and passes over everything else.
    static float ToFloatUnchecked(std::string_view text);

    /// The hash, the offset and the length go by UTF-16 units. Throws std::invalid_argument for a span that is not
    /// inside the text, and so for an empty text.
    static int32_t GetStableHashCode(std::string_view text);
    static int32_t GetStableHashCode(std::string_view text, int offset, int length);

    /// Sets the first `length` slots. Throws std::invalid_argument when there are fewer.
    template <class Array, class T>
    static void Fill(Array& array, const T& value, int length) {
        if (std::ssize(array) < length) throw std::invalid_argument("length");
        std::fill_n(std::begin(array), length, value);
    }
};
