/*
 * Converts floats, colours and sprite names to and from the text of a cell. The sprite functions
 * are no exact inverses: FromSprite writes the cell's form, while ToSpriteKey turns that into the
 * key for loading. Bad text makes ToColor throw or read 0, makes ToSpriteKey return nothing, and
 * leaves ToFloat to follow its caller's choice.
 */
#include "data/table/CellText.h"

#include <fmt/format.h>

#include <bit>
#include <charconv>

#include "engine/core/base/Strings.h"

namespace cell_text {
namespace {

constexpr std::string_view kSpriteSeparator = "-|-|-";

std::optional<uint8_t> HexByte(std::string_view text) {
    uint8_t byte = 0;
    const char* const end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, byte, 16);
    // Parsing stops at the first character that is no hex digit, so the end check rejects "1G".
    // Empty text and values above FF fail with an error code.
    return result.ec == std::errc() && result.ptr == end ? std::optional(byte) : std::nullopt;
}

uint8_t Channel(std::string_view text) {
    // A value out of range is not clamped: 300 gives 0, not 255.
    const int32_t value = engine::TryParse<int32_t>(text).value_or(0);
    return value >= 0 && value <= UINT8_MAX ? value : 0;
}

}  // namespace

std::string FromFloat(float value) {
    const auto bits = std::bit_cast<uint32_t>(value);
    return fmt::format("{:02X}-{:02X}-{:02X}-{:02X}", bits & 0xFF, bits >> 8 & 0xFF, bits >> 16 & 0xFF, bits >> 24);
}

float ToFloat(std::string_view text, OnBadByte onBadByte) {
    const std::vector<std::string> parts = engine::Split(text, '-');
    uint32_t bits = 0;
    for (size_t i = 0; i < sizeof(float); ++i) {
        const auto byte = i < parts.size() ? HexByte(parts[i]) : std::nullopt;
        if (!byte) {
            // The bytes read so far stay and the rest are 0, so "00-00-80" gives the bits
            // 0x00800000.
            if (onBadByte == OnBadByte::eKeepEarlier) break;
            throw engine::FormatError(fmt::format("\"{}\" is no float cell", text));
        }
        // Widened first, since a byte of 0x80 or more shifted by 24 does not fit in an int.
        bits |= uint32_t{*byte} << (8 * i);
    }
    return std::bit_cast<float>(bits);
}

std::string FromColor(Color32 color) {
    return fmt::format("{},{},{},{}", color.r, color.g, color.b, color.a);
}

Color32 ToColor(std::string_view text) {
    const std::vector<std::string> parts = engine::Split(text, ',');
    // Parts after the fourth are ignored.
    if (parts.size() < 4) throw std::out_of_range(fmt::format("\"{}\" is no colour cell", text));
    return {Channel(parts[0]), Channel(parts[1]), Channel(parts[2]), Channel(parts[3])};
}

std::string FromSprite(std::string_view sheet, std::string_view name) {
    return fmt::format("{}{}{}", name, kSpriteSeparator, sheet);
}

std::optional<std::string> ToSpriteKey(std::string_view text) {
    const std::vector<std::string> parts = engine::Split(text, kSpriteSeparator);
    if (parts.size() != 2) return std::nullopt;
    return fmt::format("{}[{}]", parts[1], parts[0]);
}

}  // namespace cell_text
