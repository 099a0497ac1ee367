#include "engine/text/LineBreaks.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <map>
#include <memory>

#include "engine/core/base/Log.h"
#include "engine/core/base/Strings.h"

namespace engine {
namespace {

// Closing marks, small kana, iteration and length marks, and their half-width forms.
constexpr std::u32string_view kNeverFirst =
    U"!%),.:;?]}’”…‼⁇⁈⁉、。々〉》」』】〕〗〙〜〟〻゠・ー"
    U"ぁぃぅぇぉっゃゅょゎゕゖゝゞァィゥェォッャュョヮヵヶヽヾㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
    U"！％），．：；？］｝～｡｣､･ｧｨｩｪｫｬｭｮｯｰ";
constexpr std::u32string_view kNeverLast = U"$([{‘“〈《「『【〔〖〘〝（［｛｢￥＄";
constexpr char32_t kEmQuad = 0x2001;
/// The most kana that a Japanese sentence's ending on a line of its own holds ("ください。").
constexpr int kLongestEnding = 4;
/// The most letters of a Japanese phrase that is too short to end a paragraph on a line of its own ("使おう。").
constexpr int kLongestShortPhrase = 4;

bool IsAmong(std::u32string_view set, char32_t character) {
    return set.find(character) != set.npos;
}

bool IsDigit(char32_t character) {
    return character >= U'0' && character <= U'9';
}

bool IsHangul(char32_t character) {
    switch (u_getIntPropertyValue(static_cast<UChar32>(character), UCHAR_LINE_BREAK)) {
        case U_LB_H2:
        case U_LB_H3:
        case U_LB_JL:
        case U_LB_JV:
        case U_LB_JT:
            return true;
        default:
            return false;
    }
}

bool IsLatinOrDigit(char32_t character) {
    return IsDigit(character) || (character >= U'A' && character <= U'Z') || (character >= U'a' && character <= U'z') ||
           character == U'%';
}

bool IsEastAsian(char32_t character) {
    switch (u_getIntPropertyValue(static_cast<UChar32>(character), UCHAR_EAST_ASIAN_WIDTH)) {
        case U_EA_FULLWIDTH:
        case U_EA_WIDE:
        case U_EA_HALFWIDTH:
            return true;
        default:
            return false;
    }
}

bool IsHan(char32_t character) {
    return character == U'々' || u_getIntPropertyValue(static_cast<UChar32>(character), UCHAR_SCRIPT) == USCRIPT_HAN;
}

bool IsHiragana(char32_t character) {
    return character >= U'ぁ' && character <= U'ゖ';
}

/// Katakana with its long mark, and their half-width forms; the middle dot that parts a name is not one.
bool IsKatakana(char32_t character) {
    return (character >= U'ァ' && character <= U'ヿ' && character != U'・') ||
           (character >= U'ㇰ' && character <= U'ㇿ') || (character >= U'ｦ' && character <= U'ﾟ');
}

/// Kana words that the phrase model takes apart, as "くだ|さい", each kept whole.
constexpr std::u32string_view kJapaneseWords[] = {U"ください", U"受け取", U"受取",  U"読み込",
                                                  U"たまり",   U"たまる", U"たまっ"};

/// The game's names that join two words with "の", which the phrase model parts there: each stays whole.
constexpr std::u32string_view kJapaneseNames[] = {U"黒曜石の宝箱", U"黄金の宝箱", U"要塞の宝箱", U"黄金の鍵",
                                                  U"エピックの鍵"};

/// No line ends inside each of the words in the text; one may end before a word that follows kana or a mark.
template <size_t N>
void KeepWhole(std::u32string_view text, const std::u32string_view (&words)[N], std::vector<bool>& breaks) {
    for (const std::u32string_view word : words) {
        for (size_t at = text.find(word); at != text.npos; at = text.find(word, at + 1)) {
            for (size_t i = at + 1; i < at + word.size(); ++i) breaks[i] = false;
            if (at > 0 && IsEastAsian(text[at - 1]) && !IsHan(text[at - 1]) && CanCutBetween(text[at - 1], text[at]))
                breaks[at] = true;
        }
    }
}

/// The kana of an ending that makes an adjective of the verb before it ("届きやすく", "見えにくい"), which the phrase
/// model may part from that verb or split itself: no line ends before it or inside it.
constexpr std::u32string_view kJapaneseBoundEndings[] = {U"やすい", U"やすく", U"やすさ", U"にくい",
                                                         U"にくく", U"づらい", U"づらく"};

/// Japanese breaks between its phrases, as its reader expects, where the phrase model splits a word: a run of kanji
/// is one word ("戦利品", "過負荷", "再読み込み"), the kana that follow a kanji belong to it ("貯まります"), kanji and
/// katakana side by side make one compound ("機体キット", "チャージ速度"), an honorific prefix stays with its word
/// ("お試し"), a few kana words and the names joined by "の" stay whole ("ください", "黒曜石の宝箱") and an adjective's
/// ending stays with its verb ("届きやすく").
void KeepJapaneseWordsWhole(std::u32string_view text, std::vector<bool>& breaks) {
    for (size_t i = 1; i < text.size(); ++i) {
        const char32_t before = text[i - 1], after = text[i];
        if (IsHan(before) && (IsHan(after) || IsHiragana(after))) breaks[i] = false;
        if ((IsHan(before) && IsKatakana(after)) || (IsKatakana(before) && IsHan(after))) breaks[i] = false;
        const bool isPrefix =
            (before == U'お' || before == U'ご') && IsHan(after) && i >= 2 && IsEastAsian(text[i - 2]);
        if (isPrefix && breaks[i]) {
            breaks[i] = false;
            breaks[i - 1] = true;
        }
    }
    KeepWhole(text, kJapaneseWords, breaks);
    KeepWhole(text, kJapaneseNames, breaks);
    for (const std::u32string_view ending : kJapaneseBoundEndings) {
        for (size_t at = text.find(ending); at != text.npos; at = text.find(ending, at + 1)) {
            const bool followsAVerb = at > 0 && (IsHan(text[at - 1]) || IsHiragana(text[at - 1]));
            if (!followsAVerb) continue;
            for (size_t i = at; i < at + ending.size(); ++i) breaks[i] = false;
        }
    }
}

bool IsJapanese(std::string_view language) {
    return language == "ja" || language.starts_with("ja-");
}

/// The breaker's locale: Japanese breaks between phrases, which its model finds, rather than between any two kana.
std::string LocaleOf(std::string_view language) {
    if (IsJapanese(language)) return "ja@lw=phrase";
    return std::string(language);
}

/// One breaker for each language, made once for each thread that sets text: making one reads its rules and, for
/// Japanese, its model.
icu::BreakIterator* BreakerFor(std::string_view language) {
    thread_local std::map<std::string, std::unique_ptr<icu::BreakIterator>, std::less<>> breakers;
    const auto known = breakers.find(language);
    if (known != breakers.end()) return known->second.get();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> made(
        icu::BreakIterator::createLineInstance(icu::Locale(LocaleOf(language).c_str()), status));
    if (U_FAILURE(status)) {
        Log::Error("No line breaker for the language {}: {}", language, u_errorName(status));
        made.reset();
    }
    return breakers.emplace(std::string(language), std::move(made)).first->second.get();
}

/// What the breaker found, with the few places where this game's texts read better otherwise.
void Tailor(std::u32string_view text, std::string_view language, std::vector<bool>& breaks) {
    if (IsJapanese(language)) KeepJapaneseWordsWhole(text, breaks);
    for (size_t i = 1; i < text.size(); ++i) {
        const char32_t before = text[i - 1], after = text[i];
        if (IsHangul(before) && IsHangul(after)) breaks[i] = false;
        // Korean breaks only at its spaces: a figure or a Latin name stays with the unit or particle joined to it.
        if ((IsHangul(before) && IsLatinOrDigit(after)) || (IsLatinOrDigit(before) && IsHangul(after)))
            breaks[i] = false;
        // A figure stays with the Chinese or Japanese counting word or unit written on it ("300架", "11小时").
        if (IsDigit(before) && IsHan(after)) breaks[i] = false;
        // A count, "x120", stays with what it counts.
        const bool isCount = (after == U'x' || after == U'×') && i + 1 < text.size() && IsDigit(text[i + 1]);
        if (isCount && before == U' ') breaks[i] = false;
        const bool isInsideWord = i >= 2 && !IsBreakingSpace(text[i - 2]) && text[i - 2] != U'\n';
        if (before == U'-' && IsDigit(after) && isInsideWord) breaks[i] = true;
        // Curly quotes among Chinese or Japanese characters open and close as their brackets do.
        const bool opensAQuote = (after == U'“' || after == U'‘') && IsEastAsian(before);
        const bool closesAQuote = (before == U'”' || before == U'’') && IsEastAsian(after);
        if ((opensAQuote || closesAQuote) && CanCutBetween(before, after)) breaks[i] = true;
        const bool isPicture = before == kEmQuad || after == kEmQuad;
        if (isPicture && CanCutBetween(before, after) && before != kNoBreakSpace && after != kNoBreakSpace &&
            !IsBreakingSpace(after))
            breaks[i] = true;
        if (before == kWordJoiner || after == kWordJoiner) breaks[i] = false;
    }
}

}  // namespace

bool NeverBeginsALine(char32_t character) {
    return IsAmong(kNeverFirst, character);
}

bool IsBreakingSpace(char32_t character) {
    return IsAmong(U" \t\r\u200B\u3000", character);
}

bool CanCutBetween(char32_t before, char32_t after) {
    return !NeverBeginsALine(after) && !IsAmong(kNeverLast, before);
}

std::string WithNoBreakSpaces(std::string_view text) {
    std::string held;
    held.reserve(text.size() + 8);
    for (const char c : text) {
        if (c == ' ')
            held += "\u00A0";
        else
            held += c;
    }
    return held;
}

std::string KeptWhole(std::string_view text) {
    std::u32string characters = ToUtf32(text);
    // A name's words stay together across no-break spaces, "Golden Key x3" as "مفتاح ذهبي x3".
    std::ranges::replace(characters, U' ', kNoBreakSpace);
    std::u32string held;
    held.reserve(characters.size() * 2);
    for (size_t i = 0; i < characters.size(); ++i) {
        const char32_t before = i > 0 ? characters[i - 1] : U' ', after = characters[i];
        const bool betweenWide = (IsEastAsian(before) || IsEastAsian(after)) && !IsBreakingSpace(before) &&
                                 !IsBreakingSpace(after) && before != kWordJoiner && after != kWordJoiner;
        const bool afterHyphen =
            (before == U'-' || before == U'\u2010') && i > 0 && !IsBreakingSpace(after) && after != kWordJoiner;
        if (betweenWide || afterHyphen) held += kWordJoiner;
        held += characters[i];
    }
    return ToUtf8(held);
}

std::vector<bool> BreaksBefore(std::u32string_view text, std::string_view language) {
    std::vector<bool> breaks(text.size(), false);
    if (text.size() < 2) return breaks;
    icu::UnicodeString units;
    // The character of each UTF-16 unit that the breaker reads.
    std::vector<size_t> characterAt;
    characterAt.reserve(text.size() + 1);
    for (size_t i = 0; i < text.size(); ++i) {
        units.append(static_cast<UChar32>(text[i]));
        characterAt.resize(units.length(), i);
    }
    if (icu::BreakIterator* breaker = BreakerFor(language)) {
        breaker->setText(units);
        for (int32_t at = breaker->next(); at != icu::BreakIterator::DONE && at < units.length();
             at = breaker->next()) {
            const size_t i = characterAt[at];
            if (text[i - 1] != U'\n') breaks[i] = true;
        }
        // The breaker holds on to the text that it was given, which is about to go.
        static const icu::UnicodeString kNothing;
        breaker->setText(kNothing);
    } else {
        for (size_t i = 1; i < text.size(); ++i) breaks[i] = IsBreakingSpace(text[i - 1]) && !IsBreakingSpace(text[i]);
    }
    Tailor(text, language, breaks);
    return breaks;
}

bool IsTooShortToStandAlone(std::u32string_view characters) {
    int letters = 0, digits = 0, hiragana = 0;
    for (const char32_t c : characters) {
        if (u_isdigit(static_cast<UChar32>(c))) {
            ++digits;
        } else if (u_isalpha(static_cast<UChar32>(c))) {
            ++letters;
            if (IsHiragana(c)) ++hiragana;
        }
    }
    // A count's sign, as the "x" of "x120", is no word.
    const int counted = letters + digits;
    // Nor is the kana ending of a Japanese sentence, as "ください。" or "ます。", a phrase of its own.
    const bool isAnEnding = hiragana > 0 && hiragana == counted && hiragana <= kLongestEnding;
    return (counted > 0 && counted <= 2) || (digits > 0 && letters <= 1) || isAnEnding;
}

bool IsShortJapanesePhrase(std::u32string_view characters) {
    int letters = 0;
    bool hasKana = false;
    for (const char32_t c : characters) {
        if (!u_isalnum(static_cast<UChar32>(c))) continue;
        ++letters;
        hasKana |= IsHiragana(c) || IsKatakana(c);
    }
    return hasKana && letters <= kLongestShortPhrase;
}

bool PartsWordsBySpaces(std::u32string_view characters) {
    bool hasLetter = false;
    for (const char32_t c : characters) {
        switch (u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_LINE_BREAK)) {
            case U_LB_IDEOGRAPHIC:
            case U_LB_CONDITIONAL_JAPANESE_STARTER:
            case U_LB_COMPLEX_CONTEXT:
                return false;
            default:
                hasLetter |= u_isalpha(static_cast<UChar32>(c)) != 0;
        }
    }
    return hasLetter;
}

}  // namespace engine
