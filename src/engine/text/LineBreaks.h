#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A space that never ends a line: a figure and its unit, "6 h", stay together.
inline constexpr char32_t kNoBreakSpace = 0x00A0;

/// Takes no room and never lets a line end beside it.
inline constexpr char32_t kWordJoiner = 0x2060;

/// The text with each of its plain spaces a no-break space.
std::string WithNoBreakSpaces(std::string_view text);

/// The text as one piece that no line ends inside, as an entry of a list ("Golden Key x3", "ゴールドの鍵 x2") or a
/// player's id ("c982f6db-67f8-9fe9-e981-72b24cf82f38"): its spaces become no-break spaces, and a word joiner holds
/// together each two characters of which one is Chinese or Japanese, which break without spaces, and a hyphen with
/// what follows it.
std::string KeptWhole(std::string_view text);

/// White space that hangs beyond the end of a line and takes no room there.
bool IsBreakingSpace(char32_t character);

/// For each character of the text, whether a wrapped line may end just before it, by the rules of the language, a
/// BCP 47 tag: Japanese by its phrases, so that a word stays whole (a run of kanji with the kana that follow it, a
/// prefix with its word, "ください"), and every other language by the Unicode line-breaking rules. Korean wraps by
/// words, at its spaces, and a count ("x120") stays with what it counts. A hyphen inside a word, as in a long id, may
/// end a line before a digit too, where a minus sign stays with its number; an inline picture, an em quad, stands as a
/// Chinese character does. A line feed's own break is not among them.
std::vector<bool> BreaksBefore(std::u32string_view text, std::string_view language);

/// Whether a word too long for its line may be cut between two characters: anywhere but before a closing mark or
/// after an opening one.
bool CanCutBetween(char32_t before, char32_t after);

/// A closing mark, small kana, or an iteration or length mark: what never begins a line.
bool NeverBeginsALine(char32_t character);

/// Whether a paragraph's last line of these characters is too short to stand on its own: one or two letters, as the
/// "I" of a rank or the end of a Japanese word ("さい。"), the kana ending of a Japanese sentence ("ください。"), or a
/// figure with its signs and no word, as "x120", "15%" or "+150". Spaces and marks do not count.
bool IsTooShortToStandAlone(std::u32string_view characters);

/// Whether the characters, one phrase, are a short Japanese one ("使おう。", "続ける。"): kana among at most four
/// letters, which a paragraph's last line does not hold alone where the line before can give it a phrase.
bool IsShortJapanesePhrase(std::u32string_view characters);

/// Whether the characters hold a letter and are all of scripts that part their words by spaces, as Latin, Cyrillic,
/// Arabic or Korean: not Chinese, Japanese, Thai or their neighbours, whose words run together.
bool PartsWordsBySpaces(std::u32string_view characters);

}  // namespace engine
