#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

/// Base64 with any alphabet, for stored files. Unlike the connection's strict reader, it needs no padding and takes a
/// foreign character for 0.
class BaseEncoder {
public:
    static constexpr char PaddingChar = '=';

    /// The alphabet has 64 characters, none above "z".
    BaseEncoder(std::string characterSet, bool paddingEnabled);

    std::string ToBase(std::string_view bytes) const;
    /// Throws engine::FormatError for a character above "z", and for a length that no bytes give.
    std::string FromBase(std::string_view text) const;

private:
    std::array<uint8_t, 'z' + 1> Map{};
    std::string CharacterSet;
    bool PaddingEnabled;
};

class Base64Encoder final : public BaseEncoder {
public:
    static constexpr std::string_view CharacterSetBase =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static const Base64Encoder Default, DefaultNoPadding, UrlEncoding, XmlEncoding, RegExEncoding, FileEncoding;

    Base64Encoder(char plusChar, char slashChar, bool paddingEnabled);

    static std::string ToBase64String(std::string_view bytes) { return Default.ToBase(bytes); }
    static std::string FromBase64String(std::string_view text) { return Default.FromBase(text); }

    const char PlusChar;
    const char SlashChar;
};
