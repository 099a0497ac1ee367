#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Scans the attributes of a tag inside a text, without copying their values. Every operation moves `position`.
/// Positions count bytes, and a second end character of 0 means none.
class XmlUtils {
public:
    struct XmlAttribute {
        /// Either the name is set or its hash.
        std::string Name;
        int32_t NameHash = 0;
        int ValueStart = 0;
        int ValueLength = 0;
    };

    /// Passes comments too.
    static void SkipWhitespace(std::string_view text, int& position);

    /// These three stop on the first end character, or at the end of the text.
    static int SkipValue(std::string_view text, int& position, char end, char secondEnd = 0, bool stopOnSpace = false);
    static std::string_view GetValue(std::string_view text, int& position, char end, char secondEnd = 0,
                                     bool stopOnSpace = false);
    static int32_t GetHashedValue(std::string_view text, int& position, char end, char secondEnd = 0,
                                  bool stopOnSpace = false);

    /// Replaces the list with the attributes before an end character. Throws FormatError for a value without quotes.
    static void ParseAttributes(std::string_view text, int& position, std::vector<XmlAttribute>& attributes, char end,
                                char secondEnd = 0, bool useHashesForNames = false);
};
