/*
 * Scans tag text with a cursor that the caller owns and every step moves forward. ParseAttributes
 * drives the other methods: it passes spaces and comments, takes a name, passes the equals sign,
 * and records where the quoted value lies. Values stay in the text as a start and a length, so
 * they are of use only together with that same text.
 */
#include "framework/files/XmlUtils.h"

#include <algorithm>

#include "engine/core/base/Strings.h"
#include "framework/math/MathExtensions.h"

namespace {

constexpr std::string_view kCommentStart = "<!--";
constexpr std::string_view kCommentEnd = "-->";

bool IsSpace(char character) {
    return character == ' ' || character == '\t' || character == '\n' || character == '\r';
}

/// Empty for a position outside the text.
std::string_view Rest(std::string_view text, int position) {
    // A negative position becomes a huge size_t and is clamped to the end, so it gives an empty
    // rest as well.
    return text.substr(std::min<size_t>(position, text.size()));
}

// Clamped to what is left, so that no caller can push the position past the end.
void Advance(std::string_view text, int& position, size_t count) {
    position += static_cast<int>(std::min(count, Rest(text, position).size()));
}

}  // namespace

void XmlUtils::SkipWhitespace(std::string_view text, int& position) {
    for (std::string_view rest; !(rest = Rest(text, position)).empty();) {
        if (IsSpace(rest.front())) {
            ++position;
        } else if (rest.starts_with(kCommentStart) && rest.size() > kCommentStart.size()) {
            // Two hyphens end a comment, whatever follows them.
            const size_t hyphens = std::min(rest.find("--", kCommentStart.size()), rest.size());
            // In "<!-- a -->b" the hyphens are found at 7, and 7 + 3 lands on the b. A comment
            // that is never closed runs to the end of the text.
            Advance(text, position, hyphens + kCommentEnd.size());
        } else {
            return;
        }
    }
}

// The character that stopped the scan is not consumed, so the caller must step over it. The result
// is a view into the text and lives no longer than that.
std::string_view XmlUtils::GetValue(std::string_view text, int& position, char end, char secondEnd, bool stopOnSpace) {
    const std::string_view rest = Rest(text, position);
    const auto stop = std::ranges::find_if(rest, [&](char character) {
        return character == end || character == secondEnd || (stopOnSpace && IsSpace(character));
    });
    const std::string_view value(rest.begin(), stop);
    Advance(text, position, value.size());
    return value;
}

int XmlUtils::SkipValue(std::string_view text, int& position, char end, char secondEnd, bool stopOnSpace) {
    return static_cast<int>(GetValue(text, position, end, secondEnd, stopOnSpace).size());
}

int32_t XmlUtils::GetHashedValue(std::string_view text, int& position, char end, char secondEnd, bool stopOnSpace) {
    const std::string_view value = GetValue(text, position, end, secondEnd, stopOnSpace);
    // An empty value gives 0 without being hashed.
    return value.empty() ? 0 : MathExtensions::GetStableHashCode(value);
}

// With '>' as the end, the text a="x" b='yz'> gives a value at 3 of length 1 and one at 9 of
// length 2. The position is left on the '>' at 12, for the caller to pass.
void XmlUtils::ParseAttributes(std::string_view text, int& position, std::vector<XmlAttribute>& attributes, char end,
                               char secondEnd, bool useHashesForNames) {
    attributes.clear();
    while (true) {
        SkipWhitespace(text, position);
        const std::string_view rest = Rest(text, position);
        if (rest.empty() || rest.front() == end || rest.front() == secondEnd) return;

        XmlAttribute attribute;
        if (useHashesForNames) {
            attribute.NameHash = GetHashedValue(text, position, '=', 0, true);
        } else {
            attribute.Name = GetValue(text, position, '=', 0, true);
        }
        // The name may have stopped at a space, so spaces are passed on both sides of the equals
        // sign.
        SkipWhitespace(text, position);
        Advance(text, position, 1);
        SkipWhitespace(text, position);

        const std::string_view quoted = Rest(text, position);
        if (!quoted.starts_with('"') && !quoted.starts_with('\'')) {
            throw engine::FormatError("Unexpected token after " + attribute.Name);
        }
        attribute.ValueStart = ++position;
        // Only the kind of quote that opened the value closes it, so the other kind may stand
        // inside.
        attribute.ValueLength = SkipValue(text, position, quoted.front());
        Advance(text, position, 1);
        attributes.push_back(std::move(attribute));
    }
}
