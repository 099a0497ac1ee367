/*
 * Lowers the first character of a text with ICU, unless the second is a capital.
 */
#include "engine/text/LetterCase.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <string>

namespace engine {

std::string WithSmallInitial(std::string_view text, std::string_view language) {
    const icu::UnicodeString whole =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    if (whole.isEmpty()) return std::string(text);
    // Steps over a whole code point, so a surrogate pair is not split.
    const int32_t second = whole.moveIndex32(0, 1);
    // A text of one character has no second, so "A" becomes "a".
    if (second < whole.length() && u_isupper(whole.char32At(second))) return std::string(text);
    icu::UnicodeString initial(whole, 0, second);
    initial.toLower(icu::Locale(std::string(language).c_str()));
    std::string small;
    initial.append(whole, second, whole.length() - second).toUTF8String(small);
    return small;
}

}  // namespace engine
