/*
 * Wraps a text by estimated letter counts instead of measured widths, and builds each line
 * backwards by putting every new word in front. The text is split at white space, words are
 * gathered until the next would pass the limit, and the widget gets the joined lines along with
 * the source.
 */
#include "framework/localization/RightToLeftWrap.h"

#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

namespace {

constexpr float kLettersPerEm = 1.85f;
constexpr std::u16string_view kWhiteSpace =
    u"\t\n\v\f\r \u0085\u00A0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200A\u2028\u2029"
    u"\u202F\u205F\u3000";

/// Keeps the empty words between two separators.
std::vector<std::u16string_view> WordsOf(std::u16string_view text) {
    // The words are views, so the text behind them has to outlive them. Every separator is a
    // single UTF-16 unit, so dropping one unit steps past it: "a  b" gives "a", "" and "b".
    std::vector<std::u16string_view> words;
    while (true) {
        const size_t end = text.find_first_of(kWhiteSpace);
        words.push_back(text.substr(0, end));
        if (end == text.npos) return words;
        text.remove_prefix(end + 1);
    }
}

/// Of a tagged word, only what lies between the tags counts, and one more.
int CountedLength(std::u16string_view word) {
    const size_t closingTag = word.find(u"</");
    if (closingTag == word.npos) return static_cast<int>(word.size());
    const size_t openingEnd = word.find(u'>');
    // "<b>abc</b>" has its closing tag at 6 and the first '>' at 2, which gives 4.
    return static_cast<int>(closingTag) - (openingEnd == word.npos ? -1 : static_cast<int>(openingEnd));
}

}  // namespace

std::string WrapRightToLeft(std::string_view source, Text& widget, float fontSize) {
    if (source.empty()) return {};
    // A box 200 wide at size 20 gives 200 * 1.85 / 20 - 1 = 17.5. Words of 8, 8 and 3 units then
    // count 8 and 17, which fit, but 18 + 3 does not, so the third starts a new line.
    const float limit = widget.Box().width * kLettersPerEm / fontSize - 1.f;
    const std::u16string units = ToUtf16(source);

    std::vector<std::string> lines;
    std::string line;
    int count = 0;
    for (const std::u16string_view word : WordsOf(units)) {
        const int length = CountedLength(word);
        if (count + length > limit) {
            // The line is still empty when the very first word is too long; that word then gets a
            // line to itself, unbroken.
            if (!line.empty()) lines.push_back(line);
            line = ToUtf8(word);
            count = length;
        } else {
            line = ToUtf8(word) + ' ' + line;
            count += length + 1;
        }
    }
    if (!line.empty()) lines.push_back(line);

    std::string wrapped = Join(lines, "\n");
    widget.DrawAs(wrapped, std::string(source));
    return wrapped;
}
